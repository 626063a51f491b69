/*
 * Exercises ResourceManager end to end: version reporting, the choice of play mode, loading,
 * instancing and unloading. The version tests start from a bare engine runtime, while the rest use
 * the simulated package of ResourceTest, which BecomeDevice can turn into a device fed by an
 * in-memory content server. Loads finish over several frames, so tests pump frames until an
 * operation is done or a callback has run. References are then judged by the package's load
 * counts, and failures by the exact lines in the log.
 */
#include "resources/ResourceManager.h"

#include <gtest/gtest.h>

#include "ResourceTest.h"
#include "core/AppSettings.h"
#include "engine/Text.h"
#include "engine/assets/ContentHash.h"
#include "engine/assets/MemoryContent.h"
#include "engine/assets/PackageSystem.h"
#include "engine/assets/Signing.h"
#include "resources/AssetWatcher.h"
#include "support/EngineTest.h"

namespace {

using Kovra::Resources::ResourceManager;

// Starts without the simulated package folder of ResourceTest, so a test brings the package system
// up just as far as it needs.
class DefaultPackageVersionTest : public Kovra::Testing::EngineTest {};

TEST_F(DefaultPackageVersionTest, EditorReportsZeroAndLogsNothing) {
    runtime().App().isEditor = true;
    EXPECT_EQ(ResourceManager::GetDefaultPackageVersion(), "0");
    EXPECT_TRUE(log().Lines().empty());
}

// The three calls meet three different states: the package system not initialized, initialized but
// without the package, and the package present with no active version. The answer is "0" in each,
// and each call adds one error, hence three equal lines.
TEST_F(DefaultPackageVersionTest, DeviceWithoutAVersionLogsOncePerCall) {
    EXPECT_EQ(ResourceManager::GetDefaultPackageVersion(), "0");
    auto& system = runtime().Service<Engine::Assets::PackageSystem>();
    system.Initialize();
    EXPECT_EQ(ResourceManager::GetDefaultPackageVersion(), "0");
    system.CreatePackage("DefaultPackage");
    EXPECT_EQ(ResourceManager::GetDefaultPackageVersion(), "0");
    EXPECT_EQ(log().Texts(Engine::LogLevel::Error),
              (std::vector<std::string>(3, "GetDefaultPackageVersion failed!!!")));
}

using Kovra::Resources::AssetReference;

class ResourceManagerTest : public Kovra::Testing::ResourceTest {
protected:
    // A device whose content server (in memory) has version 7.0.0 of the package.
    void BecomeDevice() {
        // Call BecomeDevice before InitializeResources: ResourceTest starts as an editor, and the
        // play mode follows from this flag when the package is initialized.
        runtime().App().isEditor = false;
        // The public half goes into the application folder and the private half signs the manifest
        // below, so both must come from the same pair.
        const auto keys = Engine::Assets::Signing::GenerateKeyPair();
        dir.Write("app/builtin/PackageTrustKey.pem", keys.publicPem);
        AppSettings().SetAppEntrySettings(std::make_shared<AppEntrySettings>());
        // The server's answer supplies the first part of the content address; the path after it in
        // the prefix below must match what the update manager builds, or the requests would find
        // nothing in the in-memory content.
        Kovra::S2CFirstReq answer;
        answer.cdn_url = "http://cdn";
        AppSettings().SetServerSettings(std::make_shared<Kovra::ServerSettings>(answer));
        auto& system = Engine::Assets::PackageSystem::Current();
        system.SetCacheRoot(dir.Path() / "cache");
        system.SetContentSource(content);

        const std::string host = "http://cdn/TivarnOversea/Android/v1.0.5/";
        const std::string body = "code";
        const std::vector<uint8_t> bytes(body.begin(), body.end());
        Engine::Assets::PackageManifest m;
        m.package = "DefaultPackage";
        m.version = "7.0.0";
        // One hash string serves as the file's name, its digest, the asset's link to the file and
        // the last part of its address, so a change to the body carries through to all of them.
        const std::string sha = Engine::Assets::Sha256::Hex(bytes);
        m.files.push_back({sha, bytes.size(), Engine::Assets::Crc32(bytes), sha});
        m.assets.push_back({"Code/Logic", sha, Engine::Assets::AssetType::Bytes});
        // The manifest is turned into text once, so the bytes that are signed are exactly the
        // bytes that are served.
        const std::string text = m.ToJson();
        // The version text ends with a newline, yet the device test expects plain "7.0.0", so this
        // also covers the trimming of the answer.
        content->Put(host + "DefaultPackage.version", "7.0.0\n");
        content->Put(host + "DefaultPackage_7.0.0.manifest.json", text);
        content->Put(host + "DefaultPackage_7.0.0.manifest.sig",
                     Engine::Base64Encode(Engine::Assets::Signing::Sign(keys.privatePem, {reinterpret_cast<const uint8_t*>(text.data()), text.size()})));
        content->Put(host + sha, body);
    }
    static Kovra::AppSettings& AppSettings() { return Kovra::AppSettings::Instance(); }
    // Waits for completion, not for success: an operation that failed is done too, so callers
    // check its status, its error or what it delivered.
    template <class Op>
    void Await(const std::shared_ptr<Op>& op) {
        RunUntil([&] { return op->IsDone(); }, 20);
    }

    // Shared with the package system once BecomeDevice has run; the fixture fills it, and a test
    // can read back the requests made to it.
    std::shared_ptr<Engine::Assets::MemoryContent> content = std::make_shared<Engine::Assets::MemoryContent>();
};

TEST_F(ResourceManagerTest, TheEditorSimulatesThePackageAndReportsVersionZero) {
    InitializeResources();
    EXPECT_EQ(Package().Name(), "DefaultPackage");
    EXPECT_EQ(Package().PlayMode(), Engine::Assets::EPlayMode::EditorSimulateMode);
    EXPECT_EQ(ResourceManager::GetDefaultPackageVersion(), "0");
    EXPECT_TRUE(log().Lines().empty());
    // The exception comes out of StartRoutine itself, so the second Initialize reaches the
    // duplicate package name in the routine's first step, before a frame has run.
    EXPECT_THROW(runtime().StartRoutine(ResourceManager::Instance().Initialize()), Engine::PackageError) << "one package of a name";
}

TEST_F(ResourceManagerTest, ADeviceUsesHostModeWithTheUpdateManagersHostsAndReportsTheActiveVersion) {
    BecomeDevice();
    InitializeResources();
    auto& package = Package();
    EXPECT_EQ(package.PlayMode(), Engine::Assets::EPlayMode::HostPlayMode);
    // Initialization alone activates no manifest, so a device still answers "0" and logs the error
    // at this point.
    EXPECT_EQ(ResourceManager::GetDefaultPackageVersion(), "0");
    EXPECT_EQ(log().Texts(Engine::LogLevel::Error), (std::vector<std::string>{"GetDefaultPackageVersion failed!!!"}));

    // The steps depend on one another: the version names the manifest, the manifest lists the
    // files, and the downloader fetches what the manifest lists. The asset can be loaded at the
    // end because its file has arrived.
    auto version = package.RequestPackageVersionAsync(false, 60);
    Await(version);
    ASSERT_EQ(version->PackageVersion(), "7.0.0") << version->Error();
    // The first recorded request shows the full address built from the server's answer, the
    // platform path and the package name.
    EXPECT_EQ(content->Requests().front().url, "http://cdn/TivarnOversea/Android/v1.0.5/DefaultPackage.version");
    auto update = package.UpdatePackageManifestAsync(version->PackageVersion(), true, 60);
    Await(update);
    ASSERT_EQ(update->Status(), Engine::Assets::EOperationStatus::Succeed) << update->Error();
    // Drops the error expected from the earlier query, so the empty log below speaks for the
    // second query alone.
    log().Clear();
    EXPECT_EQ(ResourceManager::GetDefaultPackageVersion(), "7.0.0");
    EXPECT_TRUE(log().Lines().empty());

    auto downloader = package.CreateResourceDownloader(10, 3, 60);
    downloader->BeginDownload();
    Await(downloader);
    // The text read back equals the body put on the content server, which ties the location, the
    // manifest entry and the downloaded file together.
    auto code = Load<Engine::BytesAsset>("Code/Logic");
    ASSERT_TRUE(code->Asset());
    EXPECT_EQ(code->Asset()->Text(), "code");
}

TEST_F(ResourceManagerTest, AnEmptyPathIsATaggedErrorNamingTheTypeAndNothingElse) {
    InitializeResources();
    bool called = false;
    // A missing path and an empty one take the same route: an error is logged, and the callback is
    // not run.
    for (const auto& path : {std::optional<std::string>(), std::optional<std::string>("")})
        ResourceManager::Instance().LoadAsync<Engine::Sprite>(path, [&](auto) { called = true; });
    // Two more frames give a late callback time to show itself. They also explain the subtraction
    // below: calls made in frame 5 are checked in frame 7, and the log line carries 5.
    RunFrames(2);
    EXPECT_FALSE(called);
    const std::string line = "[" + std::to_string(runtime().Clock().FrameCount() - 2) +
                             "] <color=white>[ResourceManager]</color> 无法加载资源，路径为空！！！  resType:Engine::Sprite";
    EXPECT_EQ(log().Texts(Engine::LogLevel::Error), (std::vector<std::string>{line, line}));
    EXPECT_EQ(Package().Assets().LoadedCount(), 0u);
}

TEST_F(ResourceManagerTest, ALoadedAssetCompletesBeforeLoadAsyncReturns) {
    InitializeResources();
    auto first = Load<Engine::Sprite>("Icons/a");
    // No frame runs between the second LoadAsync and the check, so a filled variable proves that
    // the callback ran inside the call. The first reference stays in scope to keep the asset
    // loaded.
    std::shared_ptr<AssetReference<Engine::Sprite>> second;
    ResourceManager::Instance().LoadAsync<Engine::Sprite>("Icons/a", [&](auto r) { second = r; });
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Asset(), first->Asset());
    // A failed load completes too, with no asset.
    auto missing = Load<Engine::Sprite>("Icons/none");
    // The wait in Load ends when a reference arrives, so a failed load shows as a reference whose
    // asset is null, not as a missing reference.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->Asset(), nullptr);
}

// The template already carries a watcher, which is copied with the instance. The reference to the
// template must go into that copy; a second watcher would make the count two.
TEST_F(ResourceManagerTest, AnInstanceKeepsItsTemplateLoadedThroughOneWatcher) {
    InitializeResources();
    Engine::Ref<Engine::SceneObject> instance;
    ResourceManager::Instance().InstantiateAsync("Prefabs/Watched", [&](Engine::Ref<Engine::SceneObject> o) { instance = o; });
    RunUntil([&] { return !instance.IsNone(); }, 10);
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->Name(), "Watched(Clone)");
    EXPECT_EQ(instance->GetAll<AssetWatcher>().size(), 1u) << "the template's own watcher takes the reference";
    EXPECT_EQ(instance->Get<AssetWatcher>()->References().size(), 1u);
    EXPECT_EQ(LoadCount("Prefabs/Watched"), 1);
    ResourceManager::Instance().DestroyPrefab(instance);
    // The destruction and the release of the template's reference are checked after one frame,
    // which takes the load count from 1 to 0.
    Tick();
    EXPECT_FALSE(instance);
    EXPECT_EQ(LoadCount("Prefabs/Watched"), 0);
}

TEST_F(ResourceManagerTest, AnInstanceIsMadeWithoutACallbackAndNothingIsMadeFromNothing) {
    InitializeResources();
    // With no callback to hand over the instance, its name in the scene is the way to find it.
    ResourceManager::Instance().InstantiateAsync("Prefabs/Box", nullptr);
    RunUntil([&] { return static_cast<bool>(runtime().Find("Box(Clone)")); }, 10);
    auto box = runtime().Find("Box(Clone)");
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->Get<AssetWatcher>()) << "a watcher is added where there is none";
    EXPECT_EQ(LoadCount("Prefabs/Box"), 1);

    bool called = false;
    // Starts from a valid handle, so an empty one afterwards must have come from the callback and
    // not from the initial value.
    Engine::Ref<Engine::SceneObject> none = box;
    ResourceManager::Instance().InstantiateAsync("Prefabs/Missing", [&](Engine::Ref<Engine::SceneObject> o) {
        called = true;
        none = o;
    });
    RunUntil([&] { return called; }, 10);
    EXPECT_TRUE(none.IsNone());
}

// Unloading must work with no package at all: the engine's own unload is counted, and the call
// does not create the package as a side effect.
TEST_F(ResourceManagerTest, UnloadingBeforeInitializeRunsOnlyTheEnginesUnload) {
    ResourceManager::Instance().UnloadUnusedAssets();
    auto& system = Engine::Assets::PackageSystem::Current();
    EXPECT_EQ(system.EngineUnloadCount(), 1);
    EXPECT_EQ(system.TryGetPackage("DefaultPackage"), nullptr);

    InitializeResources();
    auto icon = Load<Engine::Sprite>("Icons/a");
    // The reference has to be given back first, since unloading takes assets that nobody holds.
    icon->Release();
    ResourceManager::Instance().UnloadUnusedAssets();
    Tick();
    // A count of 0, seen in other tests after a release, means loaded but unreferenced; -1 means
    // the asset is gone from the package.
    EXPECT_EQ(LoadCount("Icons/a"), -1);
    EXPECT_EQ(system.EngineUnloadCount(), 2);
}

}  // namespace
