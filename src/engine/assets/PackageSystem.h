#pragma once
// The asset-package system: named packages, one of them the default, updated in
// phase 1 of every frame. In that turn, in order: a content source without a thread
// of its own does its work, work handed over from workers runs (transfer results,
// downloader events, releases of dropped references), then each package ends the
// operations that are due and reports its downloads.
//
// Configuration before packages are used in host mode: the cache folder (required),
// the content source (default: HTTP over libcurl on a worker thread) and the
// free-space query (default: the file system's).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DiskSpace.h"
#include "engine/Logger.h"
#include "engine/RuntimeService.h"
#include "engine/assets/Operation.h"
#include "engine/assets/Package.h"

namespace Engine::Assets {

class ContentSource;
class MainThreadQueue;

class PackageSystem : public RuntimeService {
public:
    explicit PackageSystem(Runtime& runtime);
    ~PackageSystem() override;
    int Order() const override { return 30; }
    unsigned Phases() const override { return kExternalInputPhase; }

    // The system of the current runtime.
    static PackageSystem& Current();

    using LogCallback = std::function<void(LogLevel level, const std::string& text)>;
    // Without a callback the system writes to the engine log.
    void Initialize(LogCallback log = {});
    bool IsInitialized() const { return initialized_; }

    // A second package of the same name is refused with PackageError.
    Package& CreatePackage(const std::string& name);
    Package* TryGetPackage(std::string_view name) const;
    void SetDefaultPackage(Package& package) { default_ = &package; }
    Package* DefaultPackage() const { return default_; }

    void SetCacheRoot(std::filesystem::path root) { cacheRoot_ = std::move(root); }
    const std::optional<std::filesystem::path>& CacheRoot() const { return cacheRoot_; }
    void SetContentSource(std::shared_ptr<ContentSource> source) { content_ = std::move(source); }
    std::shared_ptr<ContentSource> Content();
    void SetDiskSpace(std::shared_ptr<DiskSpace> diskSpace) { diskSpace_ = std::move(diskSpace); }
    std::optional<uint64_t> FreeBytes(const std::filesystem::path& path) const;

    const std::shared_ptr<MainThreadQueue>& Queue() const { return queue_; }
    void Log(LogLevel level, const std::string& text) const;

    // The engine's own unload of unused assets: ends next frame; counted for tests.
    OperationRef UnloadEngineUnusedAssets();
    int EngineUnloadCount() const { return engineUnloads_; }

    void OnExternalInput() override;
    void OnShutdown() override;

private:
    std::vector<std::unique_ptr<Package>> packages_;
    Package* default_ = nullptr;
    bool initialized_ = false;
    LogCallback log_;
    std::optional<std::filesystem::path> cacheRoot_;
    std::shared_ptr<ContentSource> content_;
    std::shared_ptr<DiskSpace> diskSpace_;
    std::shared_ptr<MainThreadQueue> queue_;
    std::vector<OperationRef> engineUnloadsDue_;
    int engineUnloads_ = 0;
};

}  // namespace Engine::Assets
