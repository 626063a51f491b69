#pragma once
// Loads a sprite by key from the resource package and shows it on the UI image of
// its scene object. Only the latest key is shown; the reference of the sprite it
// shows lives in the object's AssetWatcher. Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "resources/AssetReference.h"
#include "resources/AssetWatcher.h"

class SpriteAsyncLoader : public Engine::Component {
public:
    // An empty key, or the current key (even after its load failed), does nothing.
    // Otherwise the reference of the sprite shown so far is released and the new
    // key loads; a load that is already done shows its sprite before this returns.
    void Load(const std::optional<std::string>& key, bool nativeSize);

private:
    using SpriteReference = Kovra::Resources::AssetReference<Engine::Sprite>;

    Engine::Ref<AssetWatcher> GetAssetWatcher();
    Engine::Ref<Engine::UI::Image> GetImage();
    static void OnLoaded(const Engine::Ref<SpriteAsyncLoader>& loader, const std::string& key, bool nativeSize,
                         const Engine::Ref<AssetWatcher>& watcher, std::shared_ptr<SpriteReference> reference);

    std::optional<std::string> _key;
    Engine::Ref<AssetWatcher> _assetWatcher;
    Engine::Ref<Engine::UI::Image> _image;
    // The one reference this loader put into a watcher, so a new key releases only
    // that one and leaves the other owners' references alone.
    std::shared_ptr<SpriteReference> _shownReference;
    Engine::Ref<AssetWatcher> _shownWatcher;
};
