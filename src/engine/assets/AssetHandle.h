#pragma once
// Handles of asset and scene loads.
#include <atomic>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/assets/Operation.h"

namespace Engine::Assets {

class MainThreadQueue;
struct AssetEntry;

// One load of one asset. While it is valid it holds one count on the asset, which
// stays loaded until every count is released and unused assets are unloaded.
class AssetHandle final : public AsyncOperation {
public:
    AssetHandle(std::string location, std::shared_ptr<MainThreadQueue> queue);

    const std::string& Location() const { return location_; }
    // The loaded object; null after a failure or after Release.
    std::shared_ptr<Object> AssetObject() const;
    template <class T>
    std::shared_ptr<T> AssetAs() const {
        return std::dynamic_pointer_cast<T>(AssetObject());
    }
    bool IsValid() const { return Status() == EOperationStatus::Succeed && !released_; }
    const std::string& LastError() const { return Error(); }

    // Gives the count back once; later calls do nothing. Called off the main thread
    // (a dropped reference), the release is queued for phase 1 of the next frame.
    void Release();
    bool IsReleased() const { return released_; }

private:
    friend class AssetStore;
    void ReleaseOnMainThread();

    std::string location_;
    std::shared_ptr<MainThreadQueue> queue_;
    std::shared_ptr<AssetEntry> entry_;  // set when the load succeeded and counted
    std::atomic<bool> released_ = false;
};

enum class LoadSceneMode { Single = 0, Additive = 1 };

// A scene load: on success the scene has replaced the loaded scenes.
class SceneHandle final : public AsyncOperation {
public:
    explicit SceneHandle(std::string location) : location_(std::move(location)) {}
    const std::string& Location() const { return location_; }
    const std::string& LastError() const { return Error(); }

private:
    std::string location_;
};

}  // namespace Engine::Assets
