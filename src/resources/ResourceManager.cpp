/*
 * Brings up the asset-package system, then loads and clones assets from its default package.
 * Initialize must have created that package before the first load, because DefaultPackage throws
 * without it, while GetDefaultPackageVersion falls back to "0". InstantiateAsync hands each
 * template reference to the clone's AssetWatcher, so the template stays loaded as long as the
 * clone needs it; a path that makes no clone releases the reference itself.
 */
#include "resources/ResourceManager.h"

#include "engine/AppInfo.h"
#include "engine/EngineLog.h"
#include "engine/Runtime.h"
#include "engine/assets/AppFiles.h"
#include "resources/AssetWatcher.h"
#include "resources/GameQueryServices.h"
#include "resources/RemoteServices.h"
#include "update/UpdateManager.h"

namespace Kovra::Resources {

using Engine::Assets::PackageSystem;

Engine::Routine ResourceManager::Initialize() {
    Engine::Assets::AppFiles::Current().Initialize();
    auto& system = PackageSystem::Current();
    system.Initialize();
    auto& package = system.CreatePackage(std::string(DEFAULT_PACKAGE_NAME));
    // DefaultPackage, and with it each load, finds the package through this setting; the version
    // query and the unloading look it up by name instead.
    system.SetDefaultPackage(package);
    if (Engine::App::IsEditor()) co_await InitPackage_Editor(package);
    else co_await InitPackage_OnlineMode(package);
}

Engine::Routine ResourceManager::InitPackage_Editor(Engine::Assets::Package& package) {
    auto op = package.InitializeAsync(Engine::Assets::EditorSimulateModeParameters{SimulateManifestPath().string()});
    co_await op;
}

Engine::Routine ResourceManager::InitPackage_OnlineMode(Engine::Assets::Package& package) {
    Engine::Assets::HostPlayModeParameters parameters;
    parameters.buildinQueryServices = std::make_shared<GameQueryServices>();
    // In this order: the default host, then the fallback host.
    std::string defaultHost = UpdateManager::Instance().GetDefaultHostServer();
    std::string fallbackHost = UpdateManager::Instance().GetFallbackHostServer();
    parameters.remoteServices = std::make_shared<RemoteServices>(std::move(defaultHost), std::move(fallbackHost));
    auto op = package.InitializeAsync(parameters);
    co_await op;
}

Engine::Routine ResourceManager::InitPackage_OfflineMode(Engine::Assets::Package& package) {
    auto op = package.InitializeAsync(Engine::Assets::OfflinePlayModeParameters{});
    co_await op;
}

std::filesystem::path ResourceManager::SimulateManifestPath() {
    return Engine::Runtime::Current().AppDir() / "editor" / (std::string(DEFAULT_PACKAGE_NAME) + ".simulate.json");
}

std::string ResourceManager::GetDefaultPackageVersion() {
    // The editor runs on a simulated manifest, so it reports a fixed "0" without asking the
    // package or logging an error.
    if (Engine::App::IsEditor()) return "0";
    auto* system = Engine::Runtime::Current().TryService<PackageSystem>();
    if (system && system->IsInitialized()) {
        // An active version that is still empty counts as a failure too, so callers get "0" and
        // not empty text.
        if (const auto* package = system->TryGetPackage(DEFAULT_PACKAGE_NAME); package && !package->ActiveVersion().empty())
            return package->ActiveVersion();
    }
    Engine::EngineLog::Error("GetDefaultPackageVersion failed!!!");
    return "0";
}

Engine::Assets::Package& ResourceManager::DefaultPackage() {
    auto* system = Engine::Runtime::Current().TryService<PackageSystem>();
    auto* package = system ? system->DefaultPackage() : nullptr;
    if (!package) throw Engine::InvalidOperationError("assets are loaded before ResourceManager::Initialize made the package");
    return *package;
}

void ResourceManager::InstantiateAsync(const std::optional<std::string>& path,
                                       std::function<void(Engine::Ref<Engine::SceneObject>)> onCompleted) {
    // LoadAsync logs an empty path and stops, so onCompleted is then not called at all. Otherwise
    // the lambda runs when the load ends, which can be before this method returns.
    LoadAsync<Engine::SceneAsset>(
        path, [onCompleted = std::move(onCompleted)](std::shared_ptr<AssetReference<Engine::SceneAsset>> reference) {
            // Null after a failed load. The reference exists all the same and has to be released
            // here, as no watcher will hold it.
            auto templ = reference->Asset();
            if (!templ) {
                reference->Release();
                if (onCompleted) onCompleted({});
                return;
            }
            auto instance = Engine::Runtime::Current().Instantiate(*templ);
            if (instance) {
                // The watcher takes the reference before onCompleted runs, so a callback that
                // destroys the clone at once finds the template's reference already in its place.
                auto watcher = instance->GetOrAdd<AssetWatcher>();
                watcher->Add(reference);
            } else {
                reference->Release();
            }
            if (onCompleted) onCompleted(instance);
        });
}

void ResourceManager::DestroyPrefab(const Engine::Ref<Engine::SceneObject>& go) {
    if (go) Engine::Runtime::Current().Destroy(go);
}

void ResourceManager::UnloadUnusedAssets() {
    auto* system = Engine::Runtime::Current().TryService<PackageSystem>();
    // Skipped when the system or the package does not exist yet; the engine's own step below does
    // not depend on it.
    if (auto* package = system ? system->TryGetPackage(DEFAULT_PACKAGE_NAME) : nullptr) package->UnloadUnusedAssetsAsync();
    PackageSystem::Current().UnloadEngineUnusedAssets();
}

}  // namespace Kovra::Resources
