#pragma once
// End-to-end runs: the real host program against the real dev server (or nginx),
// over a copy of the staged demo application, downloading real code.
//
//   StartServer(GoodAnswer());                 // the dev server over the demo package
//   PointAppAt(ServerUrl() + "/version");      // the copy's entry settings
//   auto run = RunShell({"--max-frames", "600"});
//   EXPECT_EQ(run.status, 0);
//   EXPECT_TRUE(run.Has("[entry] HotfixEntry started"));
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "engine/Json.h"
#include "support/TestFiles.h"

namespace Kovra::Testing {

// The output of one host run.
struct ShellRun {
    std::optional<int> status;
    std::vector<std::string> lines;
    std::string stderrText;

    bool Has(const std::string& line) const;
    bool HasPrefix(const std::string& prefix) const;
    // Lines starting with `prefix`, in order.
    std::vector<std::string> Starting(const std::string& prefix) const;
    // Index of the first line equal to `line`, or of the first starting with `prefix`; -1 when none.
    int IndexOf(const std::string& line) const;
    int IndexOfPrefix(const std::string& prefix) const;
    // The "stepnumid" of every tracked event, in order ("8050", "1010", ...).
    std::vector<std::string> TrackedSteps() const;
    std::string Dump() const;
};

// A 127.0.0.1 port nothing listens on (bound, then released).
int UnusedPort();

class EndToEndTest : public ::testing::Test {
protected:
    EndToEndTest();
    ~EndToEndTest() override;

    static constexpr const char* kHostPath = KOVRA_DEMO_HOST_PATH;

    std::filesystem::path App() const { return dir_.Path() / "app"; }
    std::filesystem::path Data() const { return dir_.Path() / "data"; }
    std::filesystem::path CacheFiles() const { return Data() / "packages" / "DefaultPackage" / "files"; }
    // The content root served under /cdn/: the staged demo's, until a variant is built.
    const std::filesystem::path& ContentRoot() const { return contentRoot_; }

    // The good answer, with the dev server's own address for every server.
    static Engine::Json GoodAnswer();
    // A copy of the staged demo package source to change, then BuildPackage.
    std::filesystem::path CopyPackageSource();
    // Builds `source` as `version`, signed with the demo's key, into a content root of this test.
    void BuildPackage(const std::filesystem::path& source, const std::string& version);
    // A copy of the staged content root whose files the test may change.
    std::filesystem::path CopyContentRoot();

    // Starts the dev server (or a second one) over ContentRoot(); returns its address.
    std::string StartServer(const Engine::Json& answer, std::vector<std::string> extraArgs = {});
    std::string StartServerWithText(const std::string& answer, std::vector<std::string> extraArgs = {});
    const std::string& ServerUrl() const { return serverUrl_; }
    void StopServer();
    // The request lines of the newest dev server since the last call (a server logs a
    // request once it has answered it; a host run ends well after its last answer).
    std::vector<std::string> ServerLines();
    // The server logs a request once its answer is written, which may come after the
    // shell has moved on: reads lines until `done` holds for all read so far (bounded).
    std::vector<std::string> ServerLinesUntil(const std::function<bool(const std::vector<std::string>&)>& done,
                                              std::chrono::milliseconds limit = std::chrono::seconds(10));
    // The next request line, waiting for it (bounded).
    std::optional<std::string> NextServerLine();

    // Rewrites the copy's entry settings (device and editor): version server and cluster.
    void PointAppAt(const std::string& versionUrl, const std::optional<std::string>& cluster = "DemoCluster");
    // Changes the copy's device entry settings as JSON.
    void EditEntrySettings(const std::function<void(Engine::Json&)>& edit, const char* name = "AppEntrySettings");
    // Writes <data>/prefs.json.
    void WritePrefs(const Engine::Json& prefs);
    Engine::Json ReadPrefs() const;

    // Runs kovra-shell run over App() and Data(), with --dt `dt` unless extra args give one.
    ShellRun RunShell(std::vector<std::string> extraArgs, double dt = 1.0 / 60,
                      std::chrono::seconds limit = std::chrono::seconds(90));
    // Starts it without waiting.
    std::unique_ptr<ChildProcess> StartShell(std::vector<std::string> extraArgs, double dt = 1.0 / 60);
    static ShellRun Collect(ChildProcess& shell, std::chrono::seconds limit);

private:
    TempDir dir_;
    std::filesystem::path contentRoot_;
    std::unique_ptr<ChildProcess> server_;
    std::vector<std::unique_ptr<ChildProcess>> oldServers_;
    std::string serverUrl_;
    int serverCount_ = 0;
};

}  // namespace Kovra::Testing
