#pragma once
// Owns one asset load handle. Release() gives it back once; a reference that is
// dropped unreleased releases its handle when it is destroyed, and a destruction
// off the main thread hands that release to the main thread (phase 1).
#include <memory>

#include "engine/assets/AssetHandle.h"
#include "resources/IAssetReference.h"

namespace Kovra::Resources {

template <class T>
class AssetReference : public IAssetReference {
public:
    explicit AssetReference(std::shared_ptr<Engine::Assets::AssetHandle> assetHandle)
        : _assetHandle(std::move(assetHandle)) {}
    AssetReference(const AssetReference&) = delete;
    AssetReference& operator=(const AssetReference&) = delete;
    ~AssetReference() override { Release(); }

    // The loaded object as a T; null when it is not a T, the load failed, or the handle was released.
    std::shared_ptr<T> Asset() const { return _assetHandle ? _assetHandle->AssetAs<T>() : nullptr; }
    const std::shared_ptr<Engine::Assets::AssetHandle>& Handle() const { return _assetHandle; }
    bool IsReleased() const { return _isReleased; }

    void Release() override {
        if (_isReleased) return;
        _isReleased = true;
        if (_assetHandle) _assetHandle->Release();
    }

private:
    std::shared_ptr<Engine::Assets::AssetHandle> _assetHandle;
    bool _isReleased = false;
};

}  // namespace Kovra::Resources
