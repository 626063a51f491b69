/*
 * Drives packages through their play modes on the PackageTest fixture, where operations advance
 * only as frames run: a test starts one, waits with Await or Tick, then reads its status or error.
 * In host mode the order is build, publish, initialise, request the version, update the manifest,
 * download. The memory content records its requests, which lets tests prove that a mode stayed off
 * the network.
 */
#include "engine/assets/PackageSystem.h"

#include <gtest/gtest.h>

#include "PackTool.h"
#include "PackageTest.h"
#include "engine/Errors.h"

namespace {

using Engine::Assets::EOperationStatus;
using Kovra::Testing::PackageKit;

class PackageSystemTest : public Kovra::Testing::PackageTest {};

// An unknown name gives null, while creating a name twice throws and does not hand back the
// existing package.
TEST_F(PackageSystemTest, RefusesASecondPackageOfTheSameName) {
    auto& package = system().CreatePackage("A");
    EXPECT_EQ(system().TryGetPackage("A"), &package);
    EXPECT_EQ(system().TryGetPackage("B"), nullptr);
    EXPECT_THROW(system().CreatePackage("A"), Engine::PackageError);
}

TEST_F(PackageSystemTest, OperationsEndInTheNextFrameNotInsideTheCall) {
    auto& package = system().CreatePackage(PackageKit::kPackage);
    // Nothing has been built or published here, yet initialising succeeds: host mode needs neither
    // a saved version nor a server answer to start.
    auto init = package.InitializeAsync(Engine::Assets::HostPlayModeParameters{query, std::make_shared<Kovra::Testing::TestRemote>(kMain, kFallback)});
    bool called = false;
    // The callback captures a local by reference, so the operation has to end before the test
    // returns. Tick below sees to that.
    init->OnCompleted([&](Engine::Assets::AsyncOperation&) { called = true; });
    EXPECT_EQ(init->Status(), EOperationStatus::Processing);
    EXPECT_FALSE(called);
    Tick();
    EXPECT_EQ(init->Status(), EOperationStatus::Succeed) << init->Error();
    EXPECT_TRUE(called);
    // Registered after the end: runs at once.
    bool late = false;
    init->OnCompleted([&](Engine::Assets::AsyncOperation&) { late = true; });
    EXPECT_TRUE(late);
    // A second initialisation fails even with parameters of another mode. It is reported through
    // the operation and not thrown, so it is awaited like a success.
    auto again = package.InitializeAsync(Engine::Assets::OfflinePlayModeParameters{});
    Await(again);
    EXPECT_EQ(again->Error(), "package \"DefaultPackage\" is already initialised");
}

TEST_F(PackageSystemTest, EditorSimulationServesTheSourceFolderAndDownloadsNothing) {
    // The kit is never built or published in this test, so whatever loads must come straight from
    // the source folder.
    const auto manifest = Kovra::Pack::WriteSimulatedManifest(kit.SourceFolder(), kit.AppDir());
    auto& package = system().CreatePackage(PackageKit::kPackage);
    auto init = package.InitializeAsync(Engine::Assets::EditorSimulateModeParameters{manifest.string()});
    Await(init);
    ASSERT_EQ(init->Status(), EOperationStatus::Succeed) << init->Error();
    EXPECT_EQ(package.ActiveVersion(), "Simulate");

    auto version = package.RequestPackageVersionAsync();
    Await(version);
    EXPECT_EQ(version->PackageVersion(), "Simulate");
    auto update = package.UpdatePackageManifestAsync(version->PackageVersion());
    Await(update);
    EXPECT_EQ(update->Status(), EOperationStatus::Succeed);
    EXPECT_EQ(package.CreateResourceDownloader(10, 3, 60)->TotalDownloadCount(), 0);

    auto code = package.LoadAssetAsync<Engine::BytesAsset>(PackageKit::kCode);
    Await(code);
    ASSERT_TRUE(code->AssetAs<Engine::BytesAsset>()) << code->Error();
    EXPECT_EQ(code->AssetAs<Engine::BytesAsset>()->Bytes(), kit.ContentOf(PackageKit::kCode));
    // Checked last so that it covers the version request, the manifest update and the load
    // together.
    EXPECT_TRUE(content->Requests().empty());
}

TEST_F(PackageSystemTest, HostModeFollowsTheServerAndComesUpWithTheSavedVersion) {
    kit.Build("1.0.0");
    kit.Publish(*content, kMain);
    auto& package = HostPackage();
    ASSERT_EQ(lastError, "");
    // Initialising alone does not choose a version when none was saved. It stays empty until a
    // manifest update succeeds.
    EXPECT_EQ(package.ActiveVersion(), "");

    // The first argument adds the time to the URL. The requests made with false below carry no
    // such suffix, as their error text shows.
    auto version = package.RequestPackageVersionAsync(true, 60);
    Await(version);
    ASSERT_EQ(version->Status(), EOperationStatus::Succeed) << version->Error();
    EXPECT_EQ(version->PackageVersion(), "1.0.0");
    // The fixture's wall clock, against caches.
    EXPECT_EQ(content->Requests().front().url, std::string(kMain) + "/DefaultPackage.version?t=1773453566535");

    auto update = package.UpdatePackageManifestAsync(version->PackageVersion());
    Await(update);
    ASSERT_EQ(update->Status(), EOperationStatus::Succeed) << update->Error();
    EXPECT_EQ(package.ActiveVersion(), "1.0.0");
    EXPECT_EQ(Download(package), "");

    // The four files of 1.0.0 are in the cache by now. Version 1.0.1 has five, so only one is
    // missing. Publish has to be repeated because the memory content holds copies.
    kit.AddBytes("Extra/New", 100, 7);
    kit.Build("1.0.1");
    kit.Publish(*content, kMain);
    EXPECT_EQ(Update(package), "");
    EXPECT_EQ(package.ActiveVersion(), "1.0.1");
    EXPECT_EQ(package.CreateResourceDownloader(10, 3, 60)->TotalDownloadCount(), 1) << "only the new file";

    // Restart puts a new, empty memory content in place, so any request would fail and be
    // recorded. The new runtime also lets HostPackage create the same package name again. The
    // extra file was never downloaded, which shows that the manifest update alone saves the
    // version.
    Restart();
    auto& again = HostPackage();
    EXPECT_EQ(lastError, "");
    EXPECT_EQ(again.ActiveVersion(), "1.0.1");
    EXPECT_TRUE(content->Requests().empty()) << "the saved version comes up without the network";
}

TEST_F(PackageSystemTest, VersionRequestTriesTheFallbackAndNamesEveryFailure) {
    kit.Build("3.1.4");
    // Published under the fallback only, so the main address answers 404 and the request has to go
    // on to the second one.
    kit.Publish(*content, kFallback);
    auto& package = HostPackage();
    auto version = package.RequestPackageVersionAsync(false);
    Await(version);
    EXPECT_EQ(version->PackageVersion(), "3.1.4");

    content->Remove(std::string(kFallback) + "/DefaultPackage.version");
    auto failed = package.RequestPackageVersionAsync(false);
    Await(failed);
    EXPECT_EQ(failed->Status(), EOperationStatus::Failed);
    // One operation reports both attempts, main first, joined by "; ".
    EXPECT_EQ(failed->Error(), "the version request failed: mem://main/DefaultPackage.version: HTTP 404; "
                               "mem://fallback/DefaultPackage.version: HTTP 404");
    EXPECT_EQ(failed->PackageVersion(), "");
}

TEST_F(PackageSystemTest, AManifestUpdateWithoutAVersionFails) {
    auto& package = HostPackage();
    // An absent version fails the operation but does not throw, and leaves the active version as
    // it was.
    auto update = package.UpdatePackageManifestAsync(std::nullopt);
    Await(update);
    EXPECT_EQ(update->Status(), EOperationStatus::Failed);
    EXPECT_EQ(update->Error(), "the manifest update needs a version, and none was given");
    EXPECT_EQ(package.ActiveVersion(), "");
    // Nothing to download without a manifest.
    EXPECT_EQ(package.CreateResourceDownloader(10, 3, 60)->TotalDownloadCount(), 0);
}

TEST_F(PackageSystemTest, OfflineModeUsesOnlyWhatTheApplicationShips) {
    kit.Build("1.0.0");
    // Must come before initialising, which reads the shipped files. Nothing is published, so a
    // request to the network could not help.
    Kovra::Pack::WriteBuiltinFiles(kit.ServerFolder(), kit.AppDir());
    auto& package = system().CreatePackage(PackageKit::kPackage);
    auto init = package.InitializeAsync(Engine::Assets::OfflinePlayModeParameters{});
    Await(init);
    ASSERT_EQ(init->Status(), EOperationStatus::Succeed) << init->Error();
    // Offline mode makes the shipped manifest active while initialising, without a version request
    // or an update.
    EXPECT_EQ(package.ActiveVersion(), "1.0.0");
    auto icon = package.LoadAssetAsync<Engine::Sprite>(PackageKit::kIcon);
    Await(icon);
    ASSERT_TRUE(icon->AssetAs<Engine::Sprite>()) << icon->Error();
    // The kit draws its icon as a 40 by 20 PNG, so a width of 40 shows that the image was really
    // decoded.
    EXPECT_EQ(icon->AssetAs<Engine::Sprite>()->Width(), 40);
    EXPECT_TRUE(content->Requests().empty());
}

TEST_F(PackageSystemTest, TheEnginesUnloadEndsNextFrameAndIsCounted) {
    // The operation must stay open until a frame has run, even though nothing is loaded.
    auto op = system().UnloadEngineUnusedAssets();
    EXPECT_FALSE(op->IsDone());
    Tick();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(system().EngineUnloadCount(), 1);
}

}  // namespace
