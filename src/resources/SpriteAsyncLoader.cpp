/*
 * Shows package sprites on the UI image of the component's object, one key at a time. Load gives
 * up the reference of the sprite shown, records the new key and starts the load; OnLoaded compares
 * the key it was started with to the recorded one. If B is requested while A still loads, A's
 * reference is released on arrival and only B reaches the image.
 */
#include "resources/SpriteAsyncLoader.h"

#include "engine/ComponentRegistry.h"
#include "engine/SceneObject.h"
#include "resources/ResourceManager.h"

KOVRA_REGISTER_COMPONENT(SpriteAsyncLoader, "SpriteAsyncLoader")

Engine::Ref<AssetWatcher> SpriteAsyncLoader::GetAssetWatcher() {
    // Cached after the first lookup; a watcher that was destroyed meanwhile tests as false and is
    // fetched or added again.
    if (!_assetWatcher) _assetWatcher = Owner().GetOrAdd<AssetWatcher>();
    return _assetWatcher;
}

Engine::Ref<Engine::UI::Image> SpriteAsyncLoader::GetImage() {
    if (!_image) _image = Owner().GetOrAdd<Engine::UI::Image>();
    return _image;
}

void SpriteAsyncLoader::Load(const std::optional<std::string>& key, bool nativeSize) {
    if (!key || key->empty()) return;
    if (_key && *_key == *key) return;
    auto watcher = GetAssetWatcher();
    if (_shownReference) {
        _shownReference->Release();
        if (_shownWatcher) _shownWatcher->Remove(_shownReference);
        _shownReference.reset();
        _shownWatcher = {};
    }
    _key = *key;
    // Set before the load: an asset that is already loaded completes inside LoadAsync.
    auto self = Self<SpriteAsyncLoader>();
    Kovra::Resources::ResourceManager::Instance().LoadAsync<Engine::Sprite>(
        *key, [self, key = *key, nativeSize, watcher](std::shared_ptr<SpriteReference> reference) {
            OnLoaded(self, key, nativeSize, watcher, std::move(reference));
        });
}

void SpriteAsyncLoader::OnLoaded(const Engine::Ref<SpriteAsyncLoader>& loader, const std::string& key, bool nativeSize,
                                 const Engine::Ref<AssetWatcher>& watcher, std::shared_ptr<SpriteReference> reference) {
    // A later key replaced this one, or the loader is gone: nothing to show.
    if (loader->_key != key || !loader) {
        reference->Release();
        return;
    }
    auto image = loader->GetImage();
    // After a failed load the asset is null, so the image is given no sprite, yet the reference is
    // still stored and released like the others.
    image->SetSprite(reference->Asset());
    if (nativeSize) image->SetNativeSize();
    if (watcher) watcher->Add(reference);
    // Kept together with the watcher that received it, because the next Load has to remove it from
    // that same watcher.
    loader->_shownReference = std::move(reference);
    loader->_shownWatcher = watcher;
}
