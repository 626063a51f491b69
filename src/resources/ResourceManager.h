#pragma once
// The shell's one owner of the resource package "DefaultPackage": initialises the
// asset-package system and the package, loads assets into owned references,
// instantiates templates whose instance keeps the template loaded, and reports the
// active resource version. Main thread only.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Log.h"
#include "core/Singleton.h"
#include "engine/Assets.h"
#include "engine/Errors.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/assets/PackageSystem.h"
#include "resources/AssetReference.h"

namespace Kovra::Resources {

class ResourceManager : public Singleton<ResourceManager> {
public:
    static constexpr std::string_view DEFAULT_PACKAGE_NAME = "DefaultPackage";

    // Raw-file reader, package system, package "DefaultPackage" as the default one, then
    // its initialisation: editor simulation in the editor, host mode on a device. The
    // outcome is not examined; the update check that follows works on the package.
    Engine::Routine Initialize();

    // "0" in the editor; on a device the package's active version, else the plain
    // error line "GetDefaultPackageVersion failed!!!" and "0".
    static std::string GetDefaultPackageVersion();

    // Loads `path` from the default package (priority 0) and hands `onCompleted` a new
    // reference whether the load succeeded or not (its Asset is null after a failure).
    // An asset that is already loaded completes inside this call. An empty path is a
    // tagged error line and nothing else.
    template <class T>
    void LoadAsync(const std::optional<std::string>& path, std::function<void(std::shared_ptr<AssetReference<T>>)> onCompleted) {
        if (!path || path->empty()) {
            Common::Log::Error(TAG, "无法加载资源，路径为空！！！  resType:{0}", {Engine::DemangledName(typeid(T))});
            return;
        }
        auto handle = LoadAsync<T>(*path);
        handle->OnCompleted([onCompleted = std::move(onCompleted)](Engine::Assets::AsyncOperation& op) {
            // Without a callback no reference is made and the handle stays loaded.
            if (!onCompleted) return;
            auto loaded = std::static_pointer_cast<Engine::Assets::AssetHandle>(op.shared_from_this());
            onCompleted(std::make_shared<AssetReference<T>>(std::move(loaded)));
        });
    }
    // The load handle itself; the caller owns it and releases it.
    template <class T>
    std::shared_ptr<Engine::Assets::AssetHandle> LoadAsync(const std::string& path) {
        return DefaultPackage().LoadAssetAsync<T>(path, 0);
    }

    // Clones the template at `path`; the instance's AssetWatcher (added when missing)
    // holds the template's reference. When the load yields nothing, nothing is cloned,
    // the reference is released and `onCompleted` gets an absent object.
    void InstantiateAsync(const std::optional<std::string>& path,
                          std::function<void(Engine::Ref<Engine::SceneObject>)> onCompleted);
    // Destroys the instance; its watcher then releases the template's reference.
    void DestroyPrefab(const Engine::Ref<Engine::SceneObject>& go);
    // The package's unused assets, then the engine's own; neither is awaited.
    void UnloadUnusedAssets();

    // <application folder>/editor/DefaultPackage.simulate.json, written by `kovra-pack simulate`.
    static std::filesystem::path SimulateManifestPath();

private:
    static Engine::Assets::Package& DefaultPackage();
    Engine::Routine InitPackage_Editor(Engine::Assets::Package& package);
    Engine::Routine InitPackage_OnlineMode(Engine::Assets::Package& package);
    Engine::Routine InitPackage_OfflineMode(Engine::Assets::Package& package);

    static constexpr std::string_view TAG = "ResourceManager";
};

}  // namespace Kovra::Resources
