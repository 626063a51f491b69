// The entry component over the scripted transports: the wake steps, the version
// request and the judgement of its answer, the SDK waits and launch events, the stop
// flag, and the editor's way to the entry scene.
#include "startup/AppEntry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analytics/AnalyticsTimeEvent.h"
#include "core/AppSettings.h"
#include "engine/assets/PackageSystem.h"
#include "engine/java/SimulatedChannelSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/BodyScramble.h"
#include "sdk/SdkZuvo.h"
#include "support/EngineTest.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using Engine::LogLevel;
using Engine::ScriptedAnswer;
using Engine::WebRequestResult;

constexpr const char* kVersionUrl = "http://127.0.0.1/version";
constexpr Kovra::Net::ScrambleSteps kDemoSteps = {7, 3, 11, 5, 2, 13, 4, 9, 6, 8};
const char* const kGoodAnswer =
    R"({"code":0,"error_msg":"","is_White":0,"server_url":"http://s","cdn_url":"http://c","gm_url":"http://g","package_url":""})";
// Frames of 0.1 s: the HTTP component's five attempts take 3 s of engine time.
constexpr double kFrame = 0.1;

class AppEntryTest : public Kovra::Testing::EngineTest {
protected:
    AppEntryTest() {
        fs::copy(std::string(KOVRA_STAGE_DIR) + "/demo/app", App(), fs::copy_options::recursive);
        Restart(false);
    }
    ~AppEntryTest() override { Kovra::AppSettings::DestoryInstance(); }

    fs::path App() const { return dir.Path() / "app"; }

    // A runtime over the copy of the demo application, on a device or in the editor.
    void Restart(bool editor) {
        Engine::RuntimeOptions options;
        options.appDir = App();
        options.app.isEditor = editor;
        options.prefs = std::make_unique<Engine::MemoryPrefs>();
        options.wallClock = std::make_unique<Engine::FakeWallClock>(Kovra::Testing::kTestEpochMillis);
        runtime_.reset();
        runtime_ = std::make_unique<Engine::Runtime>(std::move(options));
        http_ = &Engine::ScriptedHttp::Install(*runtime_);
    }
    void EditSettings(const std::function<void(Engine::Json&)>& edit, const char* name = "AppEntrySettings") {
        const auto file = App() / "builtin" / (std::string(name) + ".json");
        auto json = *Engine::TryParseJson(Kovra::Testing::ReadText(file));
        edit(json);
        std::ofstream(file) << json.dump();
    }
    void Boot(bool simulatedSdk = true) {
        if (simulatedSdk) Engine::SimulatedChannelSdk::Install(runtime());
        auto scene = runtime().Builtin().Load<Engine::SceneAsset>("BootScene");
        ASSERT_TRUE(scene);
        runtime().LoadScene(*scene);
    }
    std::vector<std::string> Tracked() const {
        std::vector<std::string> steps;
        for (const auto& line : runtime_->Log().Texts(LogLevel::Info))
            if (line.starts_with("[track] ")) {
                auto json = Engine::TryParseJson(line.substr(8));
                steps.push_back((*json)["params"].value("stepnumid", "") + ":" +
                                (*json)["params"].value("step_id", Engine::Json(nullptr)).dump());
            }
        return steps;
    }
    bool SplashActive() { return runtime().Find("/UIRootAOT/Splash")->ActiveSelf(); }
    bool BoxShown() { return runtime().Find("/UIRootAOT/MsgBox/Content")->ActiveSelf(); }
    std::string BoxText() {
        return runtime().Find("/UIRootAOT/MsgBox/Content/Message")->Get<Engine::UI::Text>()->GetText();
    }

    Kovra::Testing::TempDir dir;
};

TEST_F(AppEntryTest, WakeMakesThePlayTimeObjectAndShowsTheSplashOnlyForTheChannelSdk) {
    for (int type : {0, 1, 2}) {
        SCOPED_TRACE(type);
        EditSettings([&](Engine::Json& s) { s["SdkType"] = type; });
        Restart(false);
        Boot();
        auto timeEvent = runtime().Find("/AnalyticsTimeEvent");
        ASSERT_TRUE(timeEvent);
        EXPECT_TRUE(timeEvent->KeptAcrossLoads());
        EXPECT_TRUE(timeEvent->Get<AnalyticsSessionTime::AnalyticsTimeEvent>());
        EXPECT_EQ(SplashActive(), type == 2);
        EXPECT_EQ(static_cast<int>(Kovra::AppSettings::Instance().AppEntrySettings()->SdkType), type);
        Kovra::AppSettings::DestoryInstance();
    }
}

TEST_F(AppEntryTest, StoredTextsOverrideTheSettingsOnlyWhenNotEmpty) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        std::string expected;
    };
    const Case cases[] = {{"absent", std::nullopt, "DemoCluster"}, {"empty", "", "DemoCluster"}, {"a text", "QA", "QA"}};
    Boot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prefs().DeleteKey("InternalPackageName");
        if (c.stored) prefs().SetString("InternalPackageName", *c.stored);
        EXPECT_EQ(Kovra::AppEntry::GetServerClusterName(), c.expected);
    }
}

TEST_F(AppEntryTest, TheVersionRequestCarriesClusterVersionAndDeviceWithTheLongTimeOut) {
    prefs().SetString("VersionServerUrl", "");
    Boot();
    Tick();
    const auto requests = http().Requests();
    ASSERT_EQ(requests.size(), 1u) << DumpLog();
    EXPECT_EQ(requests[0].url, kVersionUrl);
    EXPECT_EQ(requests[0].timeoutSeconds, 5000);
    EXPECT_EQ(Kovra::Net::DecodeBody(requests[0].BodyText(), kDemoSteps),
              R"({"server_name":"DemoCluster","version":"1.0.5","device":"5f1c0a7e9b2d4c63a8e1f0d2b3c4a5e6"})");
    const auto names = requests[0].HeaderNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "server-time"), 0);
    bool resVersionZero = false;
    for (const auto& h : requests[0].headers) resVersionZero |= h.name == "res-version" && h.value == "0";
    EXPECT_TRUE(resVersionZero);
    EXPECT_TRUE(log().Has(LogLevel::Error, "GetDefaultPackageVersion failed!!!"));
    EXPECT_EQ(prefs().GetString("Bi_focusIn"), std::to_string(Kovra::Testing::kTestEpochMillis));
    for (const char* root : {"/UIRootAOT", "/MainCamera", "/EventSystem"}) EXPECT_TRUE(runtime().Find(root)->KeptAcrossLoads());
    EXPECT_FALSE(runtime().Find("/AppEntry")->KeptAcrossLoads());
}

struct AnswerCase {
    const char* name;
    ScriptedAnswer answer;
    const char* box;        // content text shown, or null
    const char* errorLine;  // exact error line, or null
    bool settings;          // the server settings are set
};

TEST_F(AppEntryTest, TheAnswerIsJudgedInItsOrder) {
    auto answer = [](std::string body) { return ScriptedAnswer::Status(200, std::move(body)); };
    const AnswerCase cases[] = {
        {"404 as a protocol error", ScriptedAnswer::Status(404, "gone"),
         "The server is under maintenance. Please try again later.", nullptr, false},
        {"404 as a connection error", ScriptedAnswer(WebRequestResult::ConnectionError, 404, "cut"),
         "The server is under maintenance. Please try again later.", nullptr, false},
        {"server failure", ScriptedAnswer::Status(500, "oops"), nullptr, "load game setting failed. msg=oops", false},
        {"not an object", answer("[]"), nullptr, "load game setting failed. msg=[]", false},
        {"code", answer(R"({"code":7,"error_msg":"x","package_url":"p"})"),
         "The server ran into an error. Please try again later.", "load game setting failed. code = 7 msg = x", false},
        {"message with code 0", answer(R"({"code":0,"error_msg":"x"})"),
         "The server ran into an error. Please try again later.", "load game setting failed. code = 0 msg = x", false},
        {"new package first", answer(R"({"code":0,"package_url":"p","cdn_url":""})"),
         "A new version is available. Please update the game to continue.", nullptr, false},
        {"missing address", answer(R"({"cdn_url":"c","server_url":"s"})"), nullptr,
         "load game setting failed. cdn = c server = s gm = ", false},
        {"good", answer(kGoodAnswer), nullptr, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Kovra::AppSettings::DestoryInstance();
        Restart(false);
        http().AnswerAlways(kVersionUrl, c.answer);
        Boot();
        RunFrames(40, kFrame);
        EXPECT_EQ(BoxShown(), c.box != nullptr);
        if (c.box) {
            EXPECT_EQ(BoxText(), c.box);
        }
        const auto errors = log().Texts(LogLevel::Error);
        std::vector<std::string> judged;
        for (const auto& e : errors)
            if (e.starts_with("load game setting failed.")) judged.push_back(e);
        EXPECT_EQ(judged, c.errorLine ? std::vector<std::string>{c.errorLine} : std::vector<std::string>{}) << DumpLog();
        EXPECT_EQ(Kovra::AppSettings::Instance().ServerSettings() != nullptr, c.settings);
        // Only a good answer gets past the wait: the SDK's step follows it.
        EXPECT_EQ(!Tracked().empty(), c.settings) << DumpLog();
        EXPECT_EQ(log().Count(LogLevel::Exception), 0u) << DumpLog();
    }
}

TEST_F(AppEntryTest, ConfirmingTheBoxesQuitsOrOpensThePackageAddressFirst) {
    struct Case {
        const char* name;
        ScriptedAnswer answer;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"maintenance", ScriptedAnswer::Status(404), {}},
        {"server error", ScriptedAnswer::Status(200, R"({"code":1})"), {}},
        {"new package", ScriptedAnswer::Status(200, R"({"package_url":"https://example.com/p"})"),
         {"https://example.com/p"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Kovra::AppSettings::DestoryInstance();
        Restart(false);
        http().AnswerAlways(kVersionUrl, c.answer);
        Boot();
        RunFrames(40, kFrame);
        ASSERT_TRUE(BoxShown());
        EXPECT_FALSE(runtime().QuitRequested());
        EXPECT_TRUE(runtime().Find("/UIRootAOT/MsgBox/Content/Confirm")->Get<Engine::UI::Button>()->Click());
        EXPECT_EQ(runtime().OpenedURLs(), c.opened);
        EXPECT_TRUE(runtime().QuitRequested());
    }
}

TEST_F(AppEntryTest, AfterTheAnswerTheSdkStepAndTheLaunchEventFollowAndTheFlagIsCleared) {
    http().AnswerAlways(kVersionUrl, ScriptedAnswer::Status(200, kGoodAnswer));
    Boot();
    RunFrames(20, kFrame);
    const auto steps = Tracked();
    ASSERT_GE(steps.size(), 2u) << DumpLog();
    EXPECT_EQ(steps[0], "8050:8050");
    EXPECT_EQ(steps[1], "1010:null");
    EXPECT_TRUE(log().Contains(R"([track] {"event":"app_launch","params":{"app_open":1,)"));
    EXPECT_EQ(prefs().GetInt("FirstOpenApp_BI", 1), 0);
    // The resource package was made: the start-up went past its stop check.
    EXPECT_NE(Engine::Assets::PackageSystem::Current().TryGetPackage("DefaultPackage"), nullptr);
}

TEST_F(AppEntryTest, ALaterLaunchSendsZero) {
    prefs().SetInt("FirstOpenApp_BI", 0);
    http().AnswerAlways(kVersionUrl, ScriptedAnswer::Status(200, kGoodAnswer));
    Boot();
    RunFrames(20, kFrame);
    EXPECT_TRUE(log().Contains(R"([track] {"event":"app_launch","params":{"app_open":0,)")) << DumpLog();
}

TEST_F(AppEntryTest, ABlankClusterNameAsksNothingAndStopsAfterTheLaunchEvent) {
    EditSettings([](Engine::Json& s) { s["ServerClusterName"] = "   "; });
    Restart(false);
    Boot();
    RunFrames(20, kFrame);
    EXPECT_TRUE(http().Requests().empty());
    EXPECT_EQ(Tracked(), (std::vector<std::string>{"8050:8050", "1010:null"})) << DumpLog();
    EXPECT_EQ(prefs().GetInt("FirstOpenApp_BI", 1), 0);
    auto* system = runtime().TryService<Engine::Assets::PackageSystem>();
    EXPECT_TRUE(system == nullptr || system->TryGetPackage("DefaultPackage") == nullptr);
    EXPECT_EQ(log().Count(LogLevel::Error), 0u) << DumpLog();
}

// Without the entry settings nothing can be asked: the flag stops the start-up at its
// check, after the simulator (the SDK is off without settings) and the launch steps.
TEST_F(AppEntryTest, WithoutEntrySettingsTheStartUpStopsAtItsCheck) {
    fs::remove(App() / "builtin" / "AppEntrySettings.json");
    Restart(false);
    Boot();
    RunFrames(20, kFrame);
    EXPECT_TRUE(log().Has(LogLevel::Error, "can not load AppEntrySettings.asset from resources!"));
    EXPECT_FALSE(SplashActive());
    EXPECT_EQ(prefs().GetString("Bi_focusIn"), std::to_string(Kovra::Testing::kTestEpochMillis));
    EXPECT_TRUE(runtime().Find("/UIRootAOT")->KeptAcrossLoads());
    EXPECT_TRUE(http().Requests().empty());
    EXPECT_TRUE(Tracked().empty()) << "the SDK is off, so nothing is sent";
    EXPECT_EQ(prefs().GetInt("FirstOpenApp_BI", 1), 0);
    EXPECT_TRUE(Kovra::SDK::SdkZuvo::current().IapInitSuccess());
    auto* system = runtime().TryService<Engine::Assets::PackageSystem>();
    EXPECT_TRUE(system == nullptr || system->TryGetPackage("DefaultPackage") == nullptr);
    EXPECT_EQ(log().Count(LogLevel::Exception), 0u) << DumpLog();
}

// A boot scene that lost its box or a root object: the start-up says what it could not
// show, keeps what is there, and does not crash.
TEST_F(AppEntryTest, ABootSceneWithoutItsBoxOrARootDoesNotCrash) {
    http().AnswerAlways(kVersionUrl, ScriptedAnswer::Status(404));
    Boot();
    runtime().DestroyNow(runtime().Find("/UIRootAOT/MsgBox"));
    runtime().DestroyNow(runtime().Find("/EventSystem"));
    RunFrames(40, kFrame);
    EXPECT_TRUE(log().Has(LogLevel::Error, "no message box to show \"ServerMaintaining\"")) << DumpLog();
    EXPECT_TRUE(runtime().Find("/MainCamera")->KeptAcrossLoads());
    EXPECT_EQ(log().Count(LogLevel::Exception), 0u) << DumpLog();
}

class AppEntryInTheEditorTest : public AppEntryTest {
protected:
    AppEntryInTheEditorTest() {
        Kovra::Testing::TempDir& d = dir;
        d.Write("source/Entry.scene.json",
                R"({"objects": [{"name": "EntryRoot", "active": true, "parent": null, "components": [{"type": "Image"}]}]})");
        WriteSimulation(true);
        Restart(true);
        http().AnswerAlways(kVersionUrl, ScriptedAnswer::Status(200, kGoodAnswer));
    }
    void WriteSimulation(bool withScene) {
        auto assets = Engine::Json::array();
        if (withScene) assets.push_back({{"location", "HotfixEntry"}, {"path", "Entry.scene.json"}, {"type", "scene"}});
        dir.Write("app/editor/DefaultPackage.simulate.json",
                  Engine::Json{{"format", 1}, {"package", "DefaultPackage"}, {"version", "Simulate"},
                               {"source", (dir.Path() / "source").string()}, {"assets", assets}}
                      .dump());
    }
};

TEST_F(AppEntryInTheEditorTest, TheEntrySceneFollowsPaymentAndAdvertisingWithoutMetadataOrCode) {
    Boot(false);
    ASSERT_TRUE(RunUntil([&] { return runtime().ActiveSceneName() == "HotfixEntry"; }, 100, kFrame)) << DumpLog();
    EXPECT_FALSE(log().Contains("Loading metadata for aot assembly"));
    EXPECT_FALSE(log().Contains("load hotfix dll failed"));
    EXPECT_TRUE(runtime().Find("/EntryRoot"));
    EXPECT_FALSE(runtime().Find("/AppEntry")) << "the boot scene's other objects go";
    for (const char* kept : {"/UIRootAOT", "/MainCamera", "/EventSystem", "/AnalyticsTimeEvent"})
        EXPECT_TRUE(runtime().Find(kept)) << kept;
    EXPECT_EQ(log().Count(LogLevel::Error), 0u) << DumpLog();
    EXPECT_EQ(Kovra::AppSettings::Instance().AppEntrySettings()->SdkType, AppEntrySettings::ESdkType::None)
        << "the editor's settings";
}

TEST_F(AppEntryInTheEditorTest, AnEntrySceneThatFailsToLoadIsLoggedAndTheBootSceneStays) {
    WriteSimulation(false);
    Restart(true);
    http().AnswerAlways(kVersionUrl, ScriptedAnswer::Status(200, kGoodAnswer));
    Boot(false);
    ASSERT_TRUE(RunUntil([&] { return log().Contains("Load hotfix entry scene failed. "); }, 100, kFrame)) << DumpLog();
    RunFrames(5, kFrame);
    EXPECT_TRUE(runtime().Find("/AppEntry"));
    EXPECT_EQ(runtime().ActiveSceneName(), "BootScene");
}

}  // namespace
