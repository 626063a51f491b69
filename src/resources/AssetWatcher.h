#pragma once
// Holds asset references for the lifetime of its scene object and releases them
// all, in the order they were added, when the object is destroyed.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "resources/IAssetReference.h"

class AssetWatcher : public Engine::Component {
public:
    // No test for null or duplicates.
    void Add(std::shared_ptr<Kovra::Resources::IAssetReference> assetReference);
    // Takes every entry of this reference out without releasing it; true when one was held.
    bool Remove(const std::shared_ptr<Kovra::Resources::IAssetReference>& assetReference);
    // Releases every held reference in the order of addition, then empties the list.
    void Release();

    const std::vector<std::shared_ptr<Kovra::Resources::IAssetReference>>& References() const { return _assetReferences; }

protected:
    void OnDestroy() override { Release(); }

private:
    std::vector<std::shared_ptr<Kovra::Resources::IAssetReference>> _assetReferences;
};
