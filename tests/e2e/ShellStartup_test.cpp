// The host program's start-up against the dev server: every way the version server's
// answer is judged, the cluster name and the stored overrides, the editor path.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "EndToEnd.h"

namespace {

using Kovra::Testing::EndToEndTest;
using Kovra::Testing::ShellRun;
using Kovra::Testing::UnusedPort;

constexpr const char* kBoxNotice = "[box] Notice | ";
constexpr const char* kMaintenance = "The server is under maintenance. Please try again later.";
constexpr const char* kServerError = "The server ran into an error. Please try again later.";
constexpr const char* kNeedUpdate = "A new version is available. Please update the game to continue.";
constexpr const char* kEntry = "[entry] HotfixEntry started";

// Frames of 10 ms; the HTTP component's five attempts take 3 s of engine time, so a
// run that must wait for good gets well past them.
constexpr double kFastFrame = 0.01;
constexpr const char* kPastTheRetries = "450";

class ShellStartupTest : public EndToEndTest {
protected:
    // Every run that ends without the entry scene has run the SDK wait and the launch
    // event only once the answer came, so what it printed says how far it got.
    static void ExpectNoEntry(const ShellRun& run) {
        EXPECT_FALSE(run.Has(kEntry)) << run.Dump();
        EXPECT_FALSE(run.HasPrefix("[info] Loading metadata")) << run.Dump();
    }
};

struct AnswerCase {
    const char* name;
    Engine::Json answer;
    const char* box;          // the content text shown, or null for none
    const char* errorLine;    // an exact error line, or null
    const char* openUrl;      // the address opened by the confirm, or null
    int status;
};

// Answers the server gives with 200: rules 4 to 7 and the answer that is not an object.
TEST_F(ShellStartupTest, TheVersionAnswerIsJudgedInItsOrder) {
    auto with = [](std::initializer_list<std::pair<const char*, Engine::Json>> changes) {
        auto answer = GoodAnswer();
        for (const auto& [key, value] : changes) answer[key] = value;
        return answer;
    };
    const AnswerCase cases[] = {
        {"server error", with({{"code", 7}, {"error_msg", "x"}}), kServerError,
         "[error] load game setting failed. code = 7 msg = x", nullptr, 3},
        {"server message with code 0", with({{"error_msg", "x"}}), kServerError,
         "[error] load game setting failed. code = 0 msg = x", nullptr, 3},
        {"new package before a missing address", with({{"package_url", "https://example.com/p"}, {"cdn_url", ""}}),
         kNeedUpdate, nullptr, "https://example.com/p", 3},
        {"missing address", with({{"gm_url", ""}}), nullptr, nullptr, nullptr, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartServer(c.answer);
        PointAppAt(ServerUrl() + "/version");
        const auto run = RunShell({"--max-frames", kPastTheRetries, "--confirm-after", "5"}, kFastFrame);
        EXPECT_EQ(run.status, c.status) << run.Dump();
        ExpectNoEntry(run);
        if (c.box) {
            EXPECT_EQ(run.Starting("[box] "), std::vector<std::string>{kBoxNotice + std::string(c.box)}) << run.Dump();
            EXPECT_TRUE(run.Has("[quit]")) << run.Dump();
        } else {
            EXPECT_TRUE(run.Starting("[box] ").empty()) << run.Dump();
        }
        if (c.errorLine) {
            EXPECT_TRUE(run.Has(c.errorLine)) << run.Dump();
        }
        if (c.openUrl) {
            EXPECT_LT(run.IndexOf(std::string("[open-url] ") + c.openUrl), run.IndexOf("[quit]")) << run.Dump();
            EXPECT_GE(run.IndexOf(std::string("[open-url] ") + c.openUrl), 0) << run.Dump();
        }
        EXPECT_FALSE(run.HasPrefix("[error] load game setting failed. msg=")) << run.Dump();
        StopServer();
    }
}

TEST_F(ShellStartupTest, AMissingAddressIsNamedAndTheStartUpWaitsForGood) {
    auto answer = GoodAnswer();
    answer["gm_url"] = "";
    const auto base = StartServer(answer);
    PointAppAt(base + "/version");
    const auto run = RunShell({"--max-frames", "120"}, kFastFrame);
    EXPECT_EQ(run.status, 2) << run.Dump();
    EXPECT_TRUE(run.Has("[error] load game setting failed. cdn = " + base + "/cdn server = " + base + "/game gm = "))
        << run.Dump();
    // The SDK is heard and ready, but nothing follows the wait for the server settings.
    EXPECT_TRUE(run.TrackedSteps().empty()) << run.Dump();
    EXPECT_FALSE(run.Has("[quit]"));
}

TEST_F(ShellStartupTest, A404ShowsMaintenanceAfterTheRetriesAndConfirmingQuits) {
    const auto base = StartServer(GoodAnswer());
    PointAppAt(base + "/nowhere");
    const auto run = RunShell({"--max-frames", kPastTheRetries, "--confirm-after", "3"}, kFastFrame);
    EXPECT_EQ(run.status, 3) << run.Dump();
    EXPECT_EQ(run.Starting("[box] "), std::vector<std::string>{kBoxNotice + std::string(kMaintenance)}) << run.Dump();
    EXPECT_FALSE(run.HasPrefix("[error] load game setting failed.")) << run.Dump();
    EXPECT_EQ(run.lines.back(), "[quit]") << run.Dump();
    int posts = 0;
    for (const auto& line : ServerLines())
        if (line.starts_with("POST /nowhere 404")) ++posts;
    EXPECT_EQ(posts, 5) << "the answer is judged after the HTTP component's five attempts";
    ExpectNoEntry(run);
}

TEST_F(ShellStartupTest, NoServerFailsAfterFiveAttemptsAndWaitsForGoodSilently) {
    PointAppAt("http://127.0.0.1:" + std::to_string(UnusedPort()) + "/version");
    const auto run = RunShell({"--max-frames", kPastTheRetries}, kFastFrame);
    EXPECT_EQ(run.status, 2) << run.Dump();
    EXPECT_TRUE(run.Has("[error] load game setting failed. msg=")) << run.Dump();
    EXPECT_TRUE(run.Starting("[box] ").empty()) << run.Dump();
    EXPECT_TRUE(run.TrackedSteps().empty()) << run.Dump();
    ExpectNoEntry(run);
}

TEST_F(ShellStartupTest, AnAnswerThatIsNoJsonObjectIsAFailedRequest) {
    const auto base = StartServerWithText("[1, 2]");
    PointAppAt(base + "/version");
    const auto run = RunShell({"--max-frames", "120"}, kFastFrame);
    EXPECT_EQ(run.status, 2) << run.Dump();
    EXPECT_TRUE(run.Has("[error] load game setting failed. msg=[1, 2]")) << run.Dump();
    EXPECT_EQ(run.Starting("[exception]").size(), 0u) << run.Dump();
    ExpectNoEntry(run);
}

TEST_F(ShellStartupTest, ABlankClusterNameAsksNothingAndStopsAfterTheLaunchEvent) {
    StartServer(GoodAnswer());
    PointAppAt(ServerUrl() + "/version", "   ");
    const auto run = RunShell({"--max-frames", "120"}, kFastFrame);
    EXPECT_EQ(run.status, 2) << run.Dump();
    EXPECT_EQ(run.TrackedSteps(), (std::vector<std::string>{"8050", "1010"})) << run.Dump();
    for (const auto& line : ServerLines()) EXPECT_FALSE(line.starts_with("POST /version")) << line;
    EXPECT_EQ(ReadPrefs()["FirstOpenApp_BI"], Engine::Json({{"int", 0}}));
    ExpectNoEntry(run);
}

// Stored overrides that exist but are empty leave the entry settings in charge; stored
// ones with a text win over them.
TEST_F(ShellStartupTest, StoredOverridesCountOnlyWhenNotEmpty) {
    struct Case {
        const char* name;
        bool overridden;
    };
    for (const Case c : {Case{"present but empty", false}, Case{"present with a text", true}}) {
        SCOPED_TRACE(c.name);
        const auto base = StartServer(GoodAnswer());
        Engine::Json prefs = Engine::Json::object();
        if (c.overridden) {
            // The entry settings name a server that is not there; the override one that is.
            PointAppAt("http://127.0.0.1:" + std::to_string(UnusedPort()) + "/version", "SettingsCluster");
            prefs["VersionServerUrl"] = {{"text", base + "/version"}};
            prefs["InternalPackageName"] = {{"text", "StoredCluster"}};
        } else {
            PointAppAt(base + "/version", "SettingsCluster");
            prefs["VersionServerUrl"] = {{"text", ""}};
            prefs["InternalPackageName"] = {{"text", ""}};
        }
        WritePrefs(prefs);
        const auto run = RunShell({"--max-frames", "120"}, kFastFrame);
        std::vector<std::string> posts;
        for (const auto& line : ServerLines())
            if (line.starts_with("POST /version 200")) posts.push_back(line);
        ASSERT_EQ(posts.size(), 1u) << run.Dump();
        const std::string cluster = c.overridden ? "StoredCluster" : "SettingsCluster";
        EXPECT_NE(posts[0].find("request={\"server_name\":\"" + cluster +
                                "\",\"version\":\"1.0.5\",\"device\":\"5f1c0a7e9b2d4c63a8e1f0d2b3c4a5e6\"}"),
                  std::string::npos)
            << posts[0];
        EXPECT_EQ(run.TrackedSteps().front(), "8050") << run.Dump();
        StopServer();
        std::filesystem::remove_all(Data());
    }
}

// The editor has the game logic built in: it loads it from the editor settings before
// the start-up, uses the simulator and the simulated package, and loads the entry scene
// without metadata or code from the package.
TEST_F(ShellStartupTest, TheEditorLoadsItsOwnGameLogicAndTheEntrySceneDirectly) {
    StartServer(GoodAnswer());
    PointAppAt(ServerUrl() + "/version");
    const auto run = RunShell({"--editor", "--max-frames", "3000"}, kFastFrame);
    ASSERT_EQ(run.status, 0) << run.Dump();
    EXPECT_TRUE(run.Has(kEntry));
    EXPECT_GE(run.IndexOfPrefix("[info] Update package version: Simulate"), 0) << run.Dump();
    EXPECT_FALSE(run.HasPrefix("[info] Loading metadata")) << run.Dump();
    EXPECT_FALSE(run.HasPrefix("[error] load hotfix dll failed.")) << run.Dump();
    EXPECT_FALSE(run.Has("[error] GetDefaultPackageVersion failed!!!")) << "the editor reports version 0 silently";
    // The simulator facade: the SDK is off in the editor, so nothing is tracked.
    EXPECT_TRUE(run.TrackedSteps().empty()) << run.Dump();
    EXPECT_TRUE(run.Starting("[warning]").empty()) << "no channel SDK reports in the editor\n" << run.Dump();
    bool gameRan = false;
    for (const auto& line : run.lines)
        gameRan |= line.find("[DemoGame]</color> the game logic runs: application 1.0.5, resource package 0") !=
                   std::string::npos;
    EXPECT_TRUE(gameRan) << run.Dump();
    for (const auto& line : ServerLines()) EXPECT_FALSE(line.starts_with("GET /cdn/")) << line;
}

TEST_F(ShellStartupTest, TheDeviceFileNamesWhatTheEngineReports) {
    StartServer(GoodAnswer());
    PointAppAt(ServerUrl() + "/version");
    const auto device = App().parent_path() / "device.json";
    std::ofstream(device) << R"({"version": "2.1.0", "deviceUniqueIdentifier": "d-42", "systemLanguage": "Thai",
                                 "isDevelopmentBuild": true})";
    const auto run = RunShell({"--device", device.string(), "--max-frames", "60"}, kFastFrame);
    std::vector<std::string> posts;
    for (const auto& line : ServerLines())
        if (line.starts_with("POST /version 200")) posts.push_back(line);
    ASSERT_EQ(posts.size(), 1u) << run.Dump();
    EXPECT_NE(posts[0].find(R"(request={"server_name":"DemoCluster","version":"2.1.0","device":"d-42"})"),
              std::string::npos)
        << posts[0];
    // A development build logs the request body in full.
    EXPECT_GE(run.IndexOfPrefix("[info] [1] <color=white>[CSManager_WebRequest]</color>"), 0);
    bool plainBody = false;
    for (const auto& line : run.lines) plainBody |= line.find(R"("device":"d-42")") != std::string::npos;
    EXPECT_TRUE(plainBody) << run.Dump();
}

TEST_F(ShellStartupTest, UsageErrorsExitWithOneAndSayWhy) {
    const auto device = App().parent_path() / "bad-device.json";
    std::ofstream(device) << R"({"systemLanguage": "Klingon"})";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* message;
    };
    const std::string app = App().string(), data = Data().string();
    const Case cases[] = {
        {"no command", {}, "missing command"},
        {"unknown command", {"fly"}, "unknown command fly"},
        {"no data folder", {"run", "--app", app}, "run needs --app and --data"},
        {"unknown option", {"run", "--app", app, "--data", data, "--fast"}, "unknown option --fast"},
        {"bad frame time", {"run", "--app", app, "--data", data, "--dt", "0"}, "--dt takes"},
        {"bad frame limit", {"run", "--app", app, "--data", data, "--max-frames", "x"}, "--max-frames takes"},
        {"no application", {"run", "--app", data + "/nothing", "--data", data}, "is not an application folder"},
        {"bad device", {"run", "--app", app, "--data", data, "--device", device.string()}, "unknown system language"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> argv = {KOVRA_SHELL_PROGRAM};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        Kovra::Testing::ChildProcess shell(argv);
        EXPECT_EQ(shell.Wait(std::chrono::seconds(30)), 1);
        EXPECT_NE(shell.Stderr().find(c.message), std::string::npos) << shell.Stderr();
        EXPECT_TRUE(shell.Lines().empty());
    }
}

}  // namespace
