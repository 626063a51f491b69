#include "resources/AssetWatcher.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"

KOVRA_REGISTER_COMPONENT(AssetWatcher, "AssetWatcher")

void AssetWatcher::Add(std::shared_ptr<Kovra::Resources::IAssetReference> assetReference) {
    _assetReferences.push_back(std::move(assetReference));
}

bool AssetWatcher::Remove(const std::shared_ptr<Kovra::Resources::IAssetReference>& assetReference) {
    return std::erase(_assetReferences, assetReference) > 0;
}

void AssetWatcher::Release() {
    // A release may run game code that adds to this watcher; those stay for the next Release.
    auto references = std::move(_assetReferences);
    _assetReferences.clear();
    for (auto& reference : references)
        if (reference) reference->Release();
}
