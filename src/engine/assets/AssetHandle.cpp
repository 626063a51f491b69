/*
 * Gives back the count a load holds on its asset, at once or through the queue when called off its
 * main thread.
 */
#include "engine/assets/AssetHandle.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/MainThreadQueue.h"

namespace Engine::Assets {

AssetHandle::AssetHandle(std::string location, std::shared_ptr<MainThreadQueue> queue)
    : location_(std::move(location)), queue_(std::move(queue)) {}

std::shared_ptr<Object> AssetHandle::AssetObject() const {
    if (released_ || !entry_) return nullptr;
    return entry_->object;
}

void AssetHandle::Release() {
    if (released_) return;
    if (queue_ && !queue_->IsMainThread()) {
        auto self = std::static_pointer_cast<AssetHandle>(shared_from_this());
        // The captured pointer keeps the handle alive until the queued release has run.
        queue_->Post([self] { self->ReleaseOnMainThread(); });
        return;
    }
    ReleaseOnMainThread();
}

void AssetHandle::ReleaseOnMainThread() {
    // Several releases may be queued before the first runs; exchange lets one through.
    if (released_.exchange(true)) return;
    if (entry_) {
        --entry_->loadCount;
        entry_.reset();
    }
}

}  // namespace Engine::Assets
