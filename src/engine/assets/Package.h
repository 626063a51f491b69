#pragma once
// A named, versioned resource package of the asset-package system. Main thread only.
//
// Every operation ends in phase 1 of a later frame, except a load of an asset that
// is already loaded, which ends inside the call. Host mode needs the build's trust
// key (builtin/PackageTrustKey.pem): every manifest must carry a valid Ed25519
// signature under it. Files are checked (size and SHA-256) before they are used:
// on download, and on the first read from the cache or from the built-in files.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/Errors.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Downloader.h"
#include "engine/assets/Manifest.h"
#include "engine/assets/Operation.h"
#include "engine/assets/PlayModes.h"
#include "engine/assets/SimulatedManifest.h"

namespace Engine::Assets {

class PackageSystem;
class PackageCache;

class Package : private AssetSource {
public:
    Package(PackageSystem& system, std::string name);
    ~Package() override;
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    const std::string& Name() const { return name_; }
    EPlayMode PlayMode() const { return mode_; }
    // The version of the manifest the package works with; empty while it has none.
    const std::string& ActiveVersion() const { return activeVersion_; }
    const PackageManifest* ActiveManifest() const { return active_ ? &*active_ : nullptr; }

    // A second initialisation fails.
    OperationRef InitializeAsync(const InitializeParameters& parameters);
    // The latest version on the content server; `appendTimeTicks` adds "?t=<ms>" against caches.
    std::shared_ptr<RequestPackageVersionOperation> RequestPackageVersionAsync(bool appendTimeTicks = true,
                                                                               int timeoutSec = 60);
    // Makes the manifest of `version` the active one; with `savePackageVersion` the
    // version is also the one the next start comes up with. A null version fails.
    OperationRef UpdatePackageManifestAsync(const std::optional<std::string>& version, bool savePackageVersion = true,
                                            int timeoutSec = 60);
    // The active manifest's files that are neither built in nor cached (none without a manifest).
    std::shared_ptr<Downloader> CreateResourceDownloader(int downloadingMaxNumber, int failedTryAgain, int timeoutSec);

    template <class T>
    std::shared_ptr<AssetHandle> LoadAssetAsync(std::string_view location, uint32_t priority = 0) {
        return LoadAssetAsync(std::string(location), AcceptedTypes<T>(), DemangledName(typeid(T)), priority);
    }
    std::shared_ptr<AssetHandle> LoadAssetAsync(const std::string& location, uint32_t acceptedTypes,
                                                std::string_view typeName, uint32_t priority);
    std::shared_ptr<SceneHandle> LoadSceneAsync(std::string_view location, LoadSceneMode mode = LoadSceneMode::Single,
                                                bool suspendLoad = false, uint32_t priority = 100);
    OperationRef UnloadUnusedAssetsAsync();

    // For tests and tools: loaded assets and their load counts.
    const AssetStore& Assets() const { return store_; }

    // Phase 1, from the package system.
    void Tick();

private:
    friend class PackageSystem;

    void Defer(std::function<void()> step) { deferred_.push_back(std::move(step)); }
    void InitEditor(const EditorSimulateModeParameters& p, AsyncOperation& op);
    void InitHost(const HostPlayModeParameters& p, AsyncOperation& op);
    void InitOffline(AsyncOperation& op);
    // The trust key; nullopt with `error` set when the build has none.
    std::optional<std::string> LoadTrustKey(std::string& error) const;
    // Checks the signature and the manifest; throws PackageError naming the fault.
    PackageManifest Verify(const std::vector<uint8_t>& manifest, const std::vector<uint8_t>& signature,
                           const std::string& expectedVersion) const;
    void Activate(PackageManifest manifest);
    void FetchManifest(std::shared_ptr<AsyncOperation> op, std::string version, bool save, int timeoutSec);
    std::vector<std::string> Addresses(const std::string& fileName) const;
    std::string BuiltinPath(const std::string& fileName) const;
    bool IsBuiltin(const ManifestFile& file) const;
    std::variant<std::vector<uint8_t>, std::string> ReadBuiltin(const ManifestFile& file);

    // AssetSource
    std::variant<Found, std::string> FindAsset(const std::string& location) const override;
    std::variant<std::vector<uint8_t>, std::string> ReadAsset(const std::string& location) override;

    PackageSystem& system_;
    std::string name_;
    EPlayMode mode_ = EPlayMode::None;
    bool initStarted_ = false;
    std::string initError_;  // why the initialisation failed, for the operations that need it
    std::string activeVersion_;
    std::optional<PackageManifest> active_;
    std::unordered_map<std::string, size_t> assetIndex_;
    std::unordered_map<std::string, size_t> fileIndex_;
    std::optional<SimulatedManifest> simulated_;
    std::shared_ptr<IBuildinQueryServices> query_;
    std::shared_ptr<IRemoteServices> remote_;
    std::string trustKey_;
    std::shared_ptr<PackageCache> cache_;
    std::vector<std::string> builtinVerified_;  // SHA-256 of built-in files checked in this process
    AssetStore store_;
    std::vector<std::function<void()>> deferred_;
    std::vector<std::weak_ptr<Downloader>> downloaders_;
};

}  // namespace Engine::Assets
