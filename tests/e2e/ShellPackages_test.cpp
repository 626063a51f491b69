// The host program's start-up through the resource package: a fresh download and a
// second start from the cache, metadata and code that fail to load, a download that
// was interrupted, and package files that were tampered with.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include "EndToEnd.h"
#include "engine/Text.h"

namespace {

namespace fs = std::filesystem;
using Kovra::Testing::EndToEndTest;
using Kovra::Testing::ShellRun;

constexpr const char* kEntry = "[entry] HotfixEntry started";
constexpr const char* kGameRuns = "<color=white>[DemoGame]</color> the game logic runs: application 1.0.5";
const std::vector<std::string> kMetadata = {"corelib.meta.bytes", "system.meta.bytes", "system.core.meta.bytes",
                                            "protowire.meta.bytes", "jsonlib.meta.bytes"};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int CountContaining(const std::vector<std::string>& lines, const std::string& part) {
    int n = 0;
    for (const auto& line : lines) n += Contains(line, part) ? 1 : 0;
    return n;
}

// Package files the dev server sent (everything under /cdn/ but the version file).
std::vector<std::string> FileGets(const std::vector<std::string>& serverLines) {
    std::vector<std::string> gets;
    for (const auto& line : serverLines)
        if (line.starts_with("GET /cdn/") && !Contains(line, ".version ") &&
            (Contains(line, " 200 ") || Contains(line, " 206 ")))
            gets.push_back(line);
    return gets;
}

std::vector<std::string> RegisteredMetadata(const ShellRun& run) {
    std::vector<std::string> names;
    for (const auto& line : run.Starting("[info] LoadMetadataForAOTAssembly:")) names.push_back(line);
    return names;
}

class ShellPackagesTest : public EndToEndTest {
protected:
    // The demo package source with `edit` applied to its package.json, built as `version`.
    void BuildVariant(const std::function<void(Engine::Json& package, const fs::path& source)>& edit,
                      const std::string& version) {
        const auto source = CopyPackageSource();
        const auto file = source / "package.json";
        auto json = *Engine::TryParseJson(Kovra::Testing::ReadText(file));
        edit(json, source);
        std::ofstream(file, std::ios::binary) << json.dump(2);
        BuildPackage(source, version);
    }
    static void DropAsset(Engine::Json& package, const std::string& location) {
        auto& assets = package["assets"];
        for (auto it = assets.begin(); it != assets.end(); ++it)
            if ((*it)["location"] == location) {
                assets.erase(it);
                return;
            }
        FAIL() << "no asset " << location;
    }
    // Frames of 10 ms, past any download of the demo package on a loaded machine.
    ShellRun RunToEntry() { return RunShell({"--max-frames", "3000"}, 0.01); }
};

TEST_F(ShellPackagesTest, AFreshStartDownloadsRunsTheGameLogicAndASecondStartDownloadsNothing) {
    StartServer(GoodAnswer());
    PointAppAt(ServerUrl() + "/version");
    const auto first = RunShell({"--max-frames", "3000"});
    ASSERT_EQ(first.status, 0) << first.Dump();
    EXPECT_EQ(first.TrackedSteps(),
              (std::vector<std::string>{"8050", "1010", "8061", "8062", "8063", "8048", "8049", "8064", "8060"}))
        << first.Dump();
    std::vector<std::string> expected;
    for (const auto& name : kMetadata) expected.push_back("[info] LoadMetadataForAOTAssembly:" + name + ", ret:Ok");
    EXPECT_EQ(RegisteredMetadata(first), expected) << first.Dump();
    EXPECT_TRUE(first.Starting("[error] load").empty()) << first.Dump();
    // The downloaded code ran and used the shell's services.
    EXPECT_EQ(CountContaining(first.lines, kGameRuns), 1) << first.Dump();
    EXPECT_EQ(CountContaining(first.lines, "[DemoGame]</color> event DemoStarted raised in frame"), 1);
    EXPECT_EQ(CountContaining(first.lines, "[DemoGame]</color> sprite \"Demo/Logo\" shown at 256x64"), 1);
    EXPECT_EQ(CountContaining(first.lines, "[DemoGame]</color> the game server echoed: {\"code\":0,\"echo\":{"
                                           "\"greeting\":\"hello from the game logic\",\"frame\":"),
              1)
        << first.Dump();
    EXPECT_LT(first.IndexOfPrefix("[info] LoadMetadataForAOTAssembly:jsonlib"), first.IndexOf(kEntry));
    EXPECT_TRUE(first.Starting("[exception]").empty()) << first.Dump();
    const auto firstServed = ServerLinesUntil([](const auto& lines) { return FileGets(lines).size() >= 10; });
    EXPECT_EQ(FileGets(firstServed).size(), 10u) << "eight files, the manifest and its signature";
    EXPECT_TRUE(first.HasPrefix("[track] {\"event\":\"app_launch\",\"params\":{\"app_open\":1,"));

    const auto second = RunShell({"--max-frames", "3000"});
    ASSERT_EQ(second.status, 0) << second.Dump();
    EXPECT_EQ(FileGets(ServerLines()), std::vector<std::string>{}) << "everything came from the cache";
    EXPECT_EQ(second.TrackedSteps(), (std::vector<std::string>{"8050", "1010", "8061", "8062", "8063", "8064", "8060"}))
        << second.Dump();
    EXPECT_TRUE(second.HasPrefix("[track] {\"event\":\"app_launch\",\"params\":{\"app_open\":0,"));
    EXPECT_EQ(RegisteredMetadata(second), expected);
    EXPECT_EQ(CountContaining(second.lines, kGameRuns), 1) << second.Dump();
    // A device reports no resource version before the package is up, at every start.
    EXPECT_TRUE(second.Has("[error] GetDefaultPackageVersion failed!!!"));
}

TEST_F(ShellPackagesTest, AMissingMetadataAssetIsSkippedAndTheOthersRegisterInOrder) {
    BuildVariant([](Engine::Json& package, const fs::path&) { DropAsset(package, "system.meta.bytes"); }, "2.0.0");
    StartServer(GoodAnswer());
    PointAppAt(ServerUrl() + "/version");
    const auto run = RunToEntry();
    ASSERT_EQ(run.status, 0) << run.Dump();
    EXPECT_EQ(run.Starting("[info] Loading metadata for aot assembly: ").size(), 5u);
    const auto failed = run.Starting("[error] load aot dll failed. ");
    ASSERT_EQ(failed.size(), 1u) << run.Dump();
    EXPECT_GT(failed[0].size(), std::string("[error] load aot dll failed. ").size()) << "the load's error follows";
    EXPECT_EQ(RegisteredMetadata(run), (std::vector<std::string>{
                                           "[info] LoadMetadataForAOTAssembly:corelib.meta.bytes, ret:Ok",
                                           "[info] LoadMetadataForAOTAssembly:system.core.meta.bytes, ret:Ok",
                                           "[info] LoadMetadataForAOTAssembly:protowire.meta.bytes, ret:Ok",
                                           "[info] LoadMetadataForAOTAssembly:jsonlib.meta.bytes, ret:Ok"}));
    EXPECT_LT(run.IndexOfPrefix("[info] LoadMetadataForAOTAssembly:corelib"), run.IndexOf(failed[0]));
    EXPECT_LT(run.IndexOf(failed[0]), run.IndexOfPrefix("[info] LoadMetadataForAOTAssembly:system.core"));
    EXPECT_EQ(CountContaining(run.lines, kGameRuns), 1) << run.Dump();
}

// A failed code load is logged with the loader's own words, and the entry scene comes
// all the same, without the game logic's component.
TEST_F(ShellPackagesTest, CodeThatFailsToLoadStillLeadsToTheEntryScene) {
    struct Case {
        const char* name;
        std::function<void(Engine::Json&, const fs::path&)> edit;
        const char* error;  // a part of the error line
    };
    const Case cases[] = {
        {"not a shared object",
         [](Engine::Json&, const fs::path& source) {
             std::ofstream(source / "gamelogic.so", std::ios::binary) << "this is no game logic";
         },
         "/proc/self/fd/"},
        {"an entry that refuses this engine",
         [](Engine::Json&, const fs::path& source) {
             fs::copy_file(GAME_LOGIC_BAD_ABI, source / "gamelogic.so", fs::copy_options::overwrite_existing);
         },
         "the code entry returned 3"},
        {"no code asset", [](Engine::Json& package, const fs::path&) { DropAsset(package, "gamelogic.code.bytes"); },
         "gamelogic.code.bytes"},
    };
    int variant = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BuildVariant(c.edit, "3.0." + std::to_string(variant++));
        StartServer(GoodAnswer());
        PointAppAt(ServerUrl() + "/version");
        const auto run = RunToEntry();
        EXPECT_EQ(run.status, 0) << run.Dump();
        const auto failed = run.Starting("[error] load hotfix dll failed. ");
        ASSERT_EQ(failed.size(), 1u) << run.Dump();
        EXPECT_TRUE(Contains(failed[0], c.error)) << failed[0];
        EXPECT_EQ(CountContaining(run.lines, kGameRuns), 0) << run.Dump();
        EXPECT_EQ(CountContaining(run.Starting("[error] "), "unknown component type \"DemoGame\""), 1) << run.Dump();
        EXPECT_GT(run.IndexOf(kEntry), run.IndexOf(failed[0])) << run.Dump();
        StopServer();
        fs::remove_all(Data());
    }
}

TEST_F(ShellPackagesTest, AnInterruptedDownloadResumesWhereItStopped) {
    // A slow server, so the start can be cut in the middle of the code file.
    StartServer(GoodAnswer(), {"--rate", "256"});
    PointAppAt(ServerUrl() + "/version");
    {
        auto shell = StartShell({});
        bool midway = false;
        while (auto line = shell->ReadLine(std::chrono::seconds(60))) {
            // "[info] downloading progress [7/8], 12.34%": well into the big file.
            const auto at = line->find("[info] downloading progress [");
            const auto comma = line->find("], ");
            if (at == 0 && comma != std::string::npos && std::stod(line->substr(comma + 3)) >= 5.0) {
                midway = true;
                break;
            }
        }
        ASSERT_TRUE(midway) << "the download never got under way:\n" << Collect(*shell, std::chrono::seconds(1)).Dump();
        shell->Signal(SIGKILL);  // as a phone that dies
        shell->Wait(std::chrono::seconds(20));
    }
    uint64_t partial = 0;
    for (const auto& entry : fs::directory_iterator(CacheFiles()))
        if (entry.path().extension() == ".part") partial = std::max<uint64_t>(partial, entry.file_size());
    ASSERT_GT(partial, 0u) << "the cut left a partial file";

    // Back with a fast server: the partial file is taken up where it ends.
    StartServer(GoodAnswer());
    PointAppAt(ServerUrl() + "/version");
    const auto run = RunToEntry();
    ASSERT_EQ(run.status, 0) << run.Dump();
    const auto gets = FileGets(ServerLines());
    std::vector<std::string> resumed;
    for (const auto& line : gets)
        if (Contains(line, " 206 ") && Contains(line, " range=bytes=" + std::to_string(partial) + "-")) resumed.push_back(line);
    ASSERT_EQ(resumed.size(), 1u) << testing::PrintToString(gets);
    EXPECT_TRUE(Contains(resumed[0], ".so 206 ")) << resumed[0];
    EXPECT_EQ(CountContaining(run.lines, kGameRuns), 1) << run.Dump();
}

// A package file or manifest changed on the server is refused; the update check
// repeats without end and no code from it ever runs.
TEST_F(ShellPackagesTest, ATamperedPackageIsNeverUsed) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& folder)> tamper;
        const char* error;
    };
    const Case cases[] = {
        {"a changed file",
         [](const fs::path& folder) {
             for (const auto& entry : fs::directory_iterator(folder))
                 if (entry.path().extension() == ".bytes" && entry.file_size() < 200) {
                     std::string text = Kovra::Testing::ReadText(entry.path());
                     text[text.size() - 2] ^= 0x20;
                     std::ofstream(entry.path(), std::ios::binary) << text;
                     return;
                 }
         },
         "[error] download error, fileName="},
        {"a changed manifest",
         [](const fs::path& folder) {
             for (const auto& entry : fs::directory_iterator(folder))
                 if (entry.path().string().ends_with(".manifest.json")) {
                     std::ofstream(entry.path(), std::ios::binary | std::ios::app) << "\n";
                     return;
                 }
         },
         "is refused: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.tamper(CopyContentRoot());
        StartServer(GoodAnswer());
        PointAppAt(ServerUrl() + "/version");
        const auto run = RunShell({"--max-frames", "400"}, 0.01);
        EXPECT_EQ(run.status, 2) << run.Dump();
        EXPECT_GE(CountContaining(run.lines, c.error), 1) << run.Dump();
        int attempts = 0;
        for (const auto& step : run.TrackedSteps()) attempts += step == "8061" ? 1 : 0;
        EXPECT_GE(attempts, 2) << "the check goes on after a failed attempt";
        EXPECT_FALSE(run.Has(kEntry));
        EXPECT_FALSE(run.HasPrefix("[info] Loading metadata")) << run.Dump();
        EXPECT_EQ(CountContaining(run.lines, kGameRuns), 0);
        StopServer();
        fs::remove_all(Data());
    }
}

}  // namespace
