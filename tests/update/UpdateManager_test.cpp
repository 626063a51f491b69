// The update manager on a device: the package in host mode over libcurl against
// loopback content servers, the update screen of the demo's boot scene, and the
// tracking steps through the scripted channel SDK.
#include "update/UpdateManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PackTool.h"
#include "UpdateScreenScene.h"
#include "analytics/TrackingManager.h"
#include "core/AppSettings.h"
#include "engine/Errors.h"
#include "engine/Format.h"
#include "engine/Json.h"
#include "engine/assets/AppFiles.h"
#include "engine/assets/HttpContent.h"
#include "engine/assets/MainThreadQueue.h"
#include "engine/assets/PackageSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "resources/ResourceManager.h"
#include "sdk/SdkZuvo.h"
#include "support/ContentServer.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"
#include "support/PatternBytes.h"
#include "support/RefusingPort.h"
#include "support/ScriptedChannel.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using Engine::LogLevel;
using Kovra::AppSettings;
using Kovra::UpdateManager;
using Kovra::Resources::ResourceManager;
using Kovra::Testing::ContentServer;
using ServerFault = ContentServer::Fault;

class UpdateManagerHostTest : public Kovra::Testing::EngineTest {
protected:
    void SetServer(const std::string& cdn) {
        Kovra::S2CFirstReq answer;
        answer.cdn_url = cdn;
        auto settings = std::make_shared<Kovra::ServerSettings>(answer);
        AppSettings::Instance().SetServerSettings(settings);
    }
};

TEST_F(UpdateManagerHostTest, HostsAreTheResourceServersFollowedByChannelPlatformAndVersion) {
    AppSettings::Instance().SetAppEntrySettings(std::make_shared<AppEntrySettings>());
    SetServer("https://cdn.example");
    AppSettings::Instance().ServerSettings()->SetFallbackResourceServer("https://backup.example");
    EXPECT_EQ(UpdateManager::Instance().GetHostServerPath(), "TivarnOversea/Android/v1.0.5");
    EXPECT_EQ(UpdateManager::Instance().GetDefaultHostServer(), "https://cdn.example/TivarnOversea/Android/v1.0.5");
    EXPECT_EQ(UpdateManager::Instance().GetFallbackHostServer(), "https://backup.example/TivarnOversea/Android/v1.0.5");
    // Computed anew on each call.
    runtime().App().version = "2.0.0";
    AppSettings::Instance().AppEntrySettings()->Channel = "Other";
    EXPECT_EQ(UpdateManager::Instance().GetDefaultHostServer(), "https://cdn.example/Other/Android/v2.0.0");
}

TEST_F(UpdateManagerHostTest, HostsNeedTheServerSettings) {
    AppSettings::Instance().SetAppEntrySettings(std::make_shared<AppEntrySettings>());
    EXPECT_THROW(UpdateManager::Instance().GetDefaultHostServer(), Engine::InvalidOperationError);
}

TEST_F(UpdateManagerHostTest, TheCheckNeedsThePackageTheResourceManagerMakes) {
    EXPECT_THROW(runtime().StartRoutine(UpdateManager::Instance().CheckUpdate()), Engine::InvalidOperationError);
}

// ---------------------------------------------------------------- on a device

constexpr const char* kHostPath = "/TivarnOversea/Android/v1.0.5";
constexpr const char* kVersion = "1.0.0";

// What the start-up does around the check: the resource manager first, then the update.
Engine::Routine InitializeThenCheckUpdate() {
    co_await ResourceManager::Instance().Initialize();
    co_await UpdateManager::Instance().CheckUpdate();
}

// The editor: the package simulated from the editor's manifest, nothing to download,
// and no SDK to send the steps to.
class UpdateInTheEditorTest : public Kovra::Testing::EngineTest {
protected:
    UpdateInTheEditorTest() {
        dir.Write("app/editor/DefaultPackage.simulate.json",
                  Engine::Json{{"format", 1}, {"package", "DefaultPackage"}, {"version", "Simulate"},
                               {"source", (dir.Path() / "source").string()}, {"assets", Engine::Json::array()}}
                      .dump());
        Engine::RuntimeOptions options;
        options.appDir = dir.Path() / "app";
        options.app.isEditor = true;
        runtime_.reset();
        runtime_ = std::make_unique<Engine::Runtime>(std::move(options));
        runtime().Builtin().SetRoot(std::string(KOVRA_STAGE_DIR) + "/demo/app/builtin");
    }
    Kovra::Testing::TempDir dir;
};

TEST_F(UpdateInTheEditorTest, OneAttemptOnTheSimulatedPackageEndsTheCheck) {
    auto screen = Kovra::Testing::LoadUpdateScreen(runtime());
    ASSERT_TRUE(screen);
    Tick();
    screen->ShowProgress();
    auto check = runtime().StartRoutine(InitializeThenCheckUpdate());
    ASSERT_TRUE(RunUntil([&] { return check.IsDone(); }, 10));
    EXPECT_TRUE(log().Has(LogLevel::Info, "Update package version: Simulate"));
    EXPECT_EQ(log().Count(LogLevel::Error), 0u) << DumpLog();
    EXPECT_FALSE(runtime().Find("/UIRootAOT/Update/ProgressBar")->ActiveSelf());
    EXPECT_TRUE(runtime().Find("/UIRootAOT/Update/Des")->ActiveSelf());
}

TEST_F(UpdateInTheEditorTest, WithoutAnUpdateScreenTheCheckEndsWithAnExceptionLine) {
    // The boot scene always holds one; without it the routine stops where it needs it.
    auto check = runtime().StartRoutine(InitializeThenCheckUpdate());
    ASSERT_TRUE(RunUntil([&] { return check.IsDone(); }, 10));
    EXPECT_EQ(log().Texts(LogLevel::Exception), std::vector<std::string>{"Engine::MissingObjectError: the object is not set"});
}

// A device whose application folder is the staged demo's, with this test's trust
// key, a package cache in a temporary folder and the content over libcurl.
class UpdateFlowTest : public Kovra::Testing::ScriptedChannelTest {
protected:
    UpdateFlowTest() {
        Kovra::Pack::WriteKeyPair(SigningKey(), dir.Path() / "keys" / "trust.pem");
        fs::create_directories(AppDir());
        fs::copy(fs::path(KOVRA_STAGE_DIR) / "demo" / "app" / "builtin", AppDir() / "builtin", fs::copy_options::recursive);
        fs::copy_file(dir.Path() / "keys" / "trust.pem", AppDir() / "builtin" / "PackageTrustKey.pem",
                      fs::copy_options::overwrite_existing);
        runtime().Builtin().SetRoot(AppDir() / "builtin");
        Engine::Assets::AppFiles::Current().Initialize(AppDir() / "raw");
        auto& system = Engine::Assets::PackageSystem::Current();
        system.SetContentSource(std::make_shared<Engine::Assets::HttpContent>());
        system.SetCacheRoot(dir.Path() / "cache");

        // One timeline of log lines and tracking calls, each with its frame.
        log().SetSink([this](const Engine::LogLine& line) {
            timeline.push_back({Frame(), std::string(Engine::EnumName(line.level)) + " " + line.text});
        });
        java().OnCall("Track", [this](const Engine::JavaArgs& args) -> Engine::JavaValue {
            const auto params = Engine::ParseJson(Engine::JavaString(args.at(1)).value_or("{}"));
            timeline.push_back({Frame(), "track " + params.at("step_id").dump()});
            return {};
        });
    }
    // The runtime goes first, so its connections close before the servers stop.
    ~UpdateFlowTest() override { runtime_.reset(); }

    struct Entry {
        int64_t frame;
        std::string text;
    };

    int64_t Frame() const { return runtime_->Clock().FrameCount(); }
    fs::path AppDir() const { return dir.Path() / "app"; }
    fs::path SigningKey() const { return dir.Path() / "keys" / "signing.pem"; }
    fs::path ServerRoot() const { return dir.Path() / "server"; }
    fs::path HostFolder() const { return ServerRoot() / std::string(kHostPath).substr(1); }

    // Builds a package of bytes assets "Data/f<i>" of the given sizes into the host folder.
    void Publish(const std::vector<size_t>& sizes) {
        Engine::Json assets = Engine::Json::array();
        for (size_t i = 0; i < sizes.size(); ++i) {
            const std::string location = "Data/f" + std::to_string(i);
            contents.push_back(Kovra::Testing::PatternBytes(sizes[i], static_cast<int>(i)));
            dir.Write("source/data/f" + std::to_string(i) + ".bytes", contents.back());
            assets.push_back(Engine::Json{{"location", location}, {"path", "data/f" + std::to_string(i) + ".bytes"},
                                          {"type", "bytes"}});
        }
        dir.Write("source/package.json",
                  Engine::Json{{"package", "DefaultPackage"}, {"version", kVersion}, {"assets", assets}}.dump());
        manifest = Kovra::Pack::BuildPackage(dir.Path() / "source", SigningKey(), HostFolder());
    }
    const Engine::Assets::ManifestFile& FileOf(size_t index) const {
        return *manifest.FindFile(manifest.FindAsset("Data/f" + std::to_string(index))->file);
    }
    std::string PathOf(size_t index) const { return std::string(kHostPath) + "/" + FileOf(index).name; }
    static std::string VersionPath() { return std::string(kHostPath) + "/DefaultPackage.version"; }

    void SetResourceServer(const std::string& base) {
        Kovra::S2CFirstReq answer;
        answer.cdn_url = base;
        AppSettings::Instance().SetServerSettings(std::make_shared<Kovra::ServerSettings>(answer));
    }

    // As the start-up comes to the check: the screen started, the SDK ready and the
    // tracking record built; then the resource manager and the update run.
    void StartUpdate() {
        screen = Kovra::Testing::LoadUpdateScreen(runtime());
        ASSERT_TRUE(screen) << DumpLog();
        Kovra::SDK::SdkZuvo::current().InitSdk();
        Tick();
        TrackingManager::Instance().InitLogBaseInfo();
        timeline.clear();
        check = runtime().StartRoutine(InitializeThenCheckUpdate());
    }
    // Frames until `pred` holds, at most `maxFrames`. Between frames it waits (20 ms
    // at most) for the transfer workers to hand something over, so frames are not
    // spent before the sockets have had a chance to answer.
    bool Until(const std::function<bool()>& pred, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !pred(); ++i) {
            Tick();
            if (!pred()) Engine::Assets::PackageSystem::Current().Queue()->WaitForPost(std::chrono::milliseconds(20));
        }
        if (pred()) return true;
        ADD_FAILURE() << "condition not met within " << maxFrames << " frames\n" << DumpLog();
        return false;
    }
    bool UntilChecked() { return Until([&] { return check.IsDone(); }); }

    // The step ids of the tracking calls, in order. Each is a "converstep" whose
    // "step_id" is the number and whose step id ("stepnumid") is its text.
    std::vector<int> Steps() const {
        std::vector<int> out;
        for (const auto& [event, text] : TrackCalls()) {
            const auto params = Engine::ParseJson(text);
            EXPECT_EQ(event, "converstep");
            EXPECT_TRUE(params.at("step_id").is_number_integer()) << text;
            const int id = params.at("step_id").get<int>();
            EXPECT_EQ(params.at("stepnumid"), std::to_string(id)) << text;
            out.push_back(id);
        }
        return out;
    }
    // This manager's own info lines, in order (the package system and the SDK write others).
    std::vector<std::string> UpdateLines() const {
        std::vector<std::string> out;
        for (const auto& text : runtime_->Log().Texts(LogLevel::Info))
            for (const char* prefix : {"Update package version", "downlod", "downloading progress", "download over", "update "})
                if (text.starts_with(prefix)) out.push_back(text);
        return out;
    }
    std::vector<std::string> Errors() const { return runtime_->Log().Texts(LogLevel::Error); }
    // Frame of the timeline entry that is the `occurrence`-th (from 0) to start with `prefix`; -1 when none.
    int64_t FrameOf(const std::string& prefix, size_t occurrence = 0) const {
        for (const auto& e : timeline)
            if (e.text.starts_with(prefix) && occurrence-- == 0) return e.frame;
        return -1;
    }
    size_t CountOf(const std::string& prefix) const {
        size_t n = 0;
        for (const auto& e : timeline) n += e.text.starts_with(prefix);
        return n;
    }

    Engine::Ref<Engine::SceneObject> Part(const std::string& name) const {
        return runtime_->Find(std::string(Kovra::Testing::kUpdateScreenPath) + "/" + name);
    }
    bool Shown(const std::string& name) const { return Part(name)->ActiveSelf(); }
    float Bar() const { return Part("ProgressBar")->Get<Engine::UI::Slider>()->Value(); }
    std::string ProgressText() const { return Part("ProgressText")->Get<Engine::UI::Text>()->GetText(); }

    // The package is active at the published version and serves its content.
    void ExpectActiveAtTheNewVersion() {
        auto* package = Engine::Assets::PackageSystem::Current().TryGetPackage("DefaultPackage");
        ASSERT_NE(package, nullptr);
        EXPECT_EQ(package->ActiveVersion(), kVersion);
        EXPECT_EQ(ResourceManager::GetDefaultPackageVersion(), kVersion);
        for (size_t i = 0; i < contents.size(); ++i) {
            auto handle = ResourceManager::Instance().LoadAsync<Engine::BytesAsset>("Data/f" + std::to_string(i));
            Until([&] { return handle->IsDone(); }, 100);
            auto asset = handle->AssetAs<Engine::BytesAsset>();
            ASSERT_TRUE(asset) << handle->Error();
            EXPECT_EQ(asset->Bytes(), contents[i]) << "Data/f" << i;
            handle->Release();
        }
    }

    Kovra::Testing::TempDir dir;
    // Servers outlive the runtime, whose connections must close first.
    std::unique_ptr<ContentServer> server;
    std::unique_ptr<Kovra::Testing::LoopbackServer> loopback;
    std::unique_ptr<Kovra::Testing::RefusingPort> gate;
    Engine::Assets::PackageManifest manifest;
    std::vector<std::vector<uint8_t>> contents;
    std::vector<Entry> timeline;
    Engine::Ref<Kovra::UI::UIUpdate> screen;
    Engine::RoutineHandle check;
};

TEST_F(UpdateFlowTest, WithEverythingBuiltInTheAttemptSendsItsFourStepsAndHidesTheBar) {
    Publish({3000, 500});
    Kovra::Pack::WriteBuiltinFiles(HostFolder(), AppDir());
    loopback = std::make_unique<Kovra::Testing::LoopbackServer>();
    loopback->ServeFolder(kHostPath, HostFolder());
    SetResourceServer(loopback->Url(""));
    StartUpdate();
    screen->ShowProgress();
    ASSERT_TRUE(UntilChecked());

    EXPECT_EQ(Steps(), (std::vector<int>{8061, 8062, 8063, 8064}));
    EXPECT_EQ(UpdateLines(), std::vector<std::string>{"Update package version: 1.0.0"});
    EXPECT_TRUE(Errors().empty()) << DumpLog();
    EXPECT_FALSE(Shown("ProgressBar"));
    EXPECT_FALSE(Shown("ProgressLabel"));
    EXPECT_TRUE(Shown("Des"));
    EXPECT_EQ(Part("Des")->Get<Engine::UI::Text>()->GetText(), "Connecting to the server...");
    // Asked with a stamp against caches; no file was fetched.
    std::vector<std::string> asked;
    for (const auto& r : loopback->Requests()) asked.push_back(r.target);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), std::string(kHostPath) + "/DefaultPackage.version?t=" +
                                 std::to_string(Kovra::Testing::kTestEpochMillis));
    for (const auto& target : asked) EXPECT_EQ(target.find(FileOf(0).name), std::string::npos) << target;
    ExpectActiveAtTheNewVersion();
}

TEST_F(UpdateFlowTest, AFreshDownloadShowsTheBarFollowingTheByteRatio) {
    // The big file stops part-way until released, so the ratio is seen in between.
    Publish({1000, 20000, 1, 4096, 256 * 1024});
    const size_t big = 4;
    server = std::make_unique<ContentServer>(ServerRoot());
    server->HoldAfter(PathOf(big), 64 * 1024);
    SetResourceServer(server->BaseUrl());
    StartUpdate();

    ASSERT_TRUE(Until([&] { return CountOf("track 8048") == 1; }));
    EXPECT_FALSE(Shown("Des"));
    EXPECT_TRUE(Shown("ProgressBar"));
    EXPECT_TRUE(Shown("ProgressLabel"));
    EXPECT_EQ(Part("ProgressLabel")->Get<Engine::UI::Text>()->GetText(), "Loading resources...");
    EXPECT_EQ(Bar(), 0.0f);
    // 287241 bytes.
    EXPECT_EQ(ProgressText(), "Downloading 5 files (280.5 KB)...");

    int64_t total = 0;
    for (size_t i = 0; i < contents.size(); ++i) total += static_cast<int64_t>(contents[i].size());
    const int64_t held = total - 256 * 1024 + 64 * 1024;
    const float heldRatio = static_cast<float>(held) / static_cast<float>(total);
    const std::string heldLine = Engine::Format("downloading progress [4/5], {0:f2}%", heldRatio * 100.0f);
    ASSERT_TRUE(Until([&] { return runtime().Log().Has(LogLevel::Info, heldLine); })) << heldLine;
    EXPECT_EQ(Bar(), heldRatio);
    EXPECT_EQ(ProgressText(), Engine::Format("Downloading updates: 4/5 ({0:F1} KB/280.5 KB)",
                                             static_cast<float>(held) / 1024.0f));
    server->ReleaseHolds();
    ASSERT_TRUE(UntilChecked());

    EXPECT_EQ(Steps(), (std::vector<int>{8061, 8062, 8063, 8048, 8049, 8064}));
    const auto lines = UpdateLines();
    ASSERT_GE(lines.size(), 10u) << DumpLog();
    EXPECT_EQ(lines[0], "Update package version: 1.0.0");
    std::vector<std::string> starts(lines.begin() + 1, lines.begin() + 6);
    std::vector<std::string> expectedStarts;
    for (const auto& file : manifest.files)
        expectedStarts.push_back(Engine::Format("downloding file, size={0}, {1}", file.size, file.name));
    EXPECT_EQ(starts, expectedStarts);
    // The progress lines count up to all of it; the bar was last set to the whole.
    std::vector<std::string> progress(lines.begin() + 6, lines.end() - 2);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), "downloading progress [5/5], 100.00%");
    EXPECT_EQ(*(lines.end() - 2), "download over, isSucceed = True");
    EXPECT_EQ(lines.back(), "update successed.");
    EXPECT_EQ(Bar(), 1.0f);
    EXPECT_EQ(ProgressText(), "Downloading updates: 5/5 (280.5 KB/280.5 KB)");
    // Over: the bar and its label go; the status line stays hidden, the text stays.
    EXPECT_FALSE(Shown("ProgressBar"));
    EXPECT_FALSE(Shown("ProgressLabel"));
    EXPECT_FALSE(Shown("Des"));
    EXPECT_TRUE(Shown("ProgressText"));
    EXPECT_TRUE(Errors().empty()) << DumpLog();
    ExpectActiveAtTheNewVersion();
}

TEST_F(UpdateFlowTest, AFailedVersionRequestEndsTheAttemptsStepsButNotItsWork) {
    Publish({5000, 7000});
    server = std::make_unique<ContentServer>(ServerRoot());
    server->SetFault(VersionPath(), ServerFault::ServerError, 1);
    SetResourceServer(server->BaseUrl());
    StartUpdate();
    ASSERT_TRUE(UntilChecked());

    EXPECT_EQ(Steps(), (std::vector<int>{8061, 8061, 8062, 8063, 8048, 8049, 8064}));
    // The manifest update still ran, without a version; the download step found no manifest.
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 2u) << DumpLog();
    EXPECT_TRUE(errors[0].starts_with("the version request failed: ")) << errors[0];
    EXPECT_EQ(errors[1], "the manifest update needs a version, and none was given");
    const auto lines = UpdateLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Update package version: 1.0.0") << "nothing of the first attempt's own";
    EXPECT_EQ(server->RequestsOf(VersionPath()).size(), 2u);
    // The second attempt starts in the frame the first one ends.
    EXPECT_EQ(FrameOf("track 8061", 1), FrameOf("error the manifest update needs a version"));
    EXPECT_FALSE(Shown("ProgressBar"));
    ExpectActiveAtTheNewVersion();
}

TEST_F(UpdateFlowTest, AFileThatKeepsFailingItsHashIsFetchedAgainUntilTheServerIsMended) {
    Publish({1000, 20000, 3000});
    const size_t bad = 1;
    server = std::make_unique<ContentServer>(ServerRoot());
    // Wrong bytes for all four tries of the first two downloads.
    server->SetFault(PathOf(bad), ServerFault::WrongBytes, 8);
    SetResourceServer(server->BaseUrl());
    StartUpdate();
    // The second attempt's version request fails too: it keeps the first one's version.
    ASSERT_TRUE(Until([&] { return runtime().Log().Has(LogLevel::Info, "Update package version: 1.0.0"); }));
    server->SetFault(VersionPath(), ServerFault::ServerError, 1);
    ASSERT_TRUE(UntilChecked());

    EXPECT_EQ(Steps(), (std::vector<int>{8061, 8062, 8063, 8048, 8061, 8061, 8062, 8063, 8048, 8049, 8064}));
    const std::string badName = FileOf(bad).name;
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 3u) << DumpLog();
    for (size_t i : {0u, 2u}) {
        EXPECT_TRUE(errors[i].starts_with("download error, fileName=" + badName + ", error=")) << errors[i];
        EXPECT_TRUE(errors[i].ends_with("(4 attempts)")) << errors[i];
    }
    EXPECT_TRUE(errors[1].starts_with("the version request failed: ")) << errors[1];

    // "update failed." is an information line, after the downloader's own end.
    const auto lines = UpdateLines();
    std::vector<std::string> ends;
    for (const auto& line : lines)
        if (line.starts_with("download over") || line.starts_with("update ")) ends.push_back(line);
    EXPECT_EQ(ends, (std::vector<std::string>{"download over, isSucceed = False", "update failed.",
                                              "download over, isSucceed = False", "update failed.",
                                              "download over, isSucceed = True", "update successed."}));
    // Later downloads fetch only the file still missing.
    const std::string badStart = Engine::Format("downloding file, size={0}, {1}", FileOf(bad).size, badName);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), badStart), 3);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("downlod"); }), 5);
    EXPECT_EQ(server->RequestsOf(PathOf(bad)).size(), 9u);
    EXPECT_EQ(server->RequestsOf(PathOf(0)).size(), 1u);
    // Each attempt after a failed one starts in the frame the failed one ends.
    EXPECT_EQ(FrameOf("track 8061", 1), FrameOf("info update failed.", 0));
    EXPECT_EQ(FrameOf("track 8061", 2), FrameOf("info update failed.", 1));
    EXPECT_FALSE(Shown("ProgressBar"));
    EXPECT_FALSE(Shown("ProgressLabel"));
    ExpectActiveAtTheNewVersion();
}

TEST_F(UpdateFlowTest, AServerThatRefusesConnectionsIsAskedAgainAtOnceUntilItAnswers) {
    Publish({4000, 9000});
    server = std::make_unique<ContentServer>(ServerRoot());
    gate = std::make_unique<Kovra::Testing::RefusingPort>();
    SetResourceServer(gate->BaseUrl());
    StartUpdate();
    // Three attempts meet a closed port; the fourth finds the server.
    const size_t refused = 3;
    const auto versionErrors = [&] { return CountOf("error the version request failed: "); };
    ASSERT_TRUE(Until([&] { return versionErrors() == refused; }));
    gate->Open(server->BaseUrl());
    ASSERT_TRUE(UntilChecked());

    EXPECT_EQ(Steps(), (std::vector<int>{8061, 8061, 8061, 8061, 8062, 8063, 8048, 8049, 8064}));
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 2 * refused) << DumpLog();
    for (size_t i = 0; i < refused; ++i) {
        EXPECT_TRUE(errors[2 * i].starts_with("the version request failed: ")) << errors[2 * i];
        EXPECT_EQ(errors[2 * i + 1], "the manifest update needs a version, and none was given");
        // No pause: the next attempt begins in the frame this one ended.
        EXPECT_EQ(FrameOf("track 8061", i + 1), FrameOf("error the manifest update needs a version", i)) << i;
    }
    EXPECT_EQ(server->RequestsOf(VersionPath()).size(), 1u);
    EXPECT_GE(gate->RelayedCount(), 1u);
    EXPECT_EQ(UpdateLines().back(), "update successed.");
    ExpectActiveAtTheNewVersion();
}

TEST_F(UpdateFlowTest, FilesThatAreAllEmptyCountAsWhollyDownloaded) {
    // Without bytes to count, current/total would be 0/0: the bar and the log take 1.
    Publish({0, 0});
    server = std::make_unique<ContentServer>(ServerRoot());
    SetResourceServer(server->BaseUrl());
    StartUpdate();
    ASSERT_TRUE(UntilChecked());

    EXPECT_EQ(Steps(), (std::vector<int>{8061, 8062, 8063, 8048, 8049, 8064}));
    const auto lines = UpdateLines();
    EXPECT_EQ(lines, (std::vector<std::string>{"Update package version: 1.0.0",
                                               "downloding file, size=0, " + FileOf(0).name,
                                               "downloading progress [1/1], 100.00%", "download over, isSucceed = True",
                                               "update successed."}))
        << DumpLog();
    EXPECT_EQ(Bar(), 1.0f);
    EXPECT_EQ(ProgressText(), "Downloading updates: 1/1 (0.0 KB/0.0 KB)");
    ExpectActiveAtTheNewVersion();
}

}  // namespace
