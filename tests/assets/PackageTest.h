#pragma once
// A runtime with the package system over a package made by the package tool:
// the application folder holds the trust key, the cache lives in a temporary
// folder, and content comes from memory (or from a loopback server).
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "PackageKit.h"
#include "engine/assets/AppFiles.h"
#include "engine/assets/MainThreadQueue.h"
#include "engine/assets/MemoryContent.h"
#include "engine/assets/PackageSystem.h"
#include "support/EngineTest.h"

namespace Kovra::Testing {

class PackageTest : public EngineTest {
public:
    static constexpr const char* kMain = "mem://main";
    static constexpr const char* kFallback = "mem://fallback";

    PackageTest() { Attach(); }

    // Points the current runtime at the kit's application folder and cache.
    void Attach(std::shared_ptr<Engine::Assets::ContentSource> source = nullptr) {
        runtime().Builtin().SetRoot(kit.AppDir() / "builtin");
        Engine::Assets::AppFiles::Current().Initialize(kit.AppDir() / "raw");
        auto& system = Engine::Assets::PackageSystem::Current();
        system.SetContentSource(source ? source : content);
        system.SetCacheRoot(kit.CacheRoot());
        system.Initialize();
    }
    // A new runtime over the same folders, as at the next start of the application.
    void Restart(std::shared_ptr<Engine::Assets::ContentSource> source = nullptr) {
        runtime_.reset();
        runtime_ = std::make_unique<Engine::Runtime>();
        if (!source) content = std::make_shared<Engine::Assets::MemoryContent>();
        Attach(source);
    }

    Engine::Assets::PackageSystem& system() { return Engine::Assets::PackageSystem::Current(); }

    template <class Op>
    void Await(const std::shared_ptr<Op>& op, int maxFrames = 100) {
        Until([&] { return op->IsDone(); }, maxFrames);
    }
    // Frames until `pred` holds. Over real sockets the frames wait for the workers'
    // results (never longer than kRealLimit in all), since a frame costs no time here.
    bool Until(const std::function<bool()>& pred, int maxFrames = 100) {
        if (!realContent) return RunUntil(pred, maxFrames);
        const auto deadline = std::chrono::steady_clock::now() + kRealLimit;
        while (!pred()) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "condition not met within " << kRealLimit.count() << " s\n" << DumpLog();
                return false;
            }
            Tick();
            if (!pred()) system().Queue()->WaitForPost(std::chrono::milliseconds(20));
        }
        return true;
    }

    Engine::Assets::Package& HostPackage(const std::string& main = kMain, const std::string& fallback = kFallback) {
        auto& package = system().CreatePackage(PackageKit::kPackage);
        system().SetDefaultPackage(package);
        auto op = package.InitializeAsync(
            Engine::Assets::HostPlayModeParameters{query, std::make_shared<TestRemote>(main, fallback)});
        Await(op);
        lastError = op->Error();
        return package;
    }
    // Asks for the latest version and makes its manifest active; returns the update's error.
    std::string Update(Engine::Assets::Package& package) {
        auto version = package.RequestPackageVersionAsync(false);
        Await(version);
        if (version->Status() != Engine::Assets::EOperationStatus::Succeed) return version->Error();
        auto update = package.UpdatePackageManifestAsync(version->PackageVersion());
        Await(update);
        return update->Error();
    }
    // Downloads whatever is missing; returns the downloader's error.
    std::string Download(Engine::Assets::Package& package, int retries = 3) {
        auto downloader = package.CreateResourceDownloader(10, retries, 60);
        downloader->BeginDownload();
        Await(downloader, 2000);
        return downloader->Error();
    }

    static constexpr std::chrono::seconds kRealLimit{60};
    bool realContent = false;
    PackageKit kit;
    std::shared_ptr<Engine::Assets::MemoryContent> content = std::make_shared<Engine::Assets::MemoryContent>();
    std::shared_ptr<TestQuery> query = std::make_shared<TestQuery>();
    std::string lastError;
};

}  // namespace Kovra::Testing
