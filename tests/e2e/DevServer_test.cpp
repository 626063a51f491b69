// kovra-devserver on its own: the version answer with its own address, the package
// files with ranges, the echo, and what it refuses.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "EndToEnd.h"
#include "net/BodyScramble.h"
#include "support/BlockingFetch.h"

namespace {

using Kovra::Testing::EndToEndTest;
using Kovra::Testing::Fetch;
using Kovra::Testing::FetchRequest;

// The demo application's table (builtin/HttpSettings.json).
constexpr Kovra::Net::ScrambleSteps kDemoSteps = {7, 3, 11, 5, 2, 13, 4, 9, 6, 8};

class DevServerTest : public EndToEndTest {
protected:
    // The body must be scrambled with the same step table the server reads from the application
    // folder, or it cannot be decoded. The answers are compared as plain text.
    Kovra::Testing::FetchResult Post(const std::string& path, const std::string& json) {
        return Fetch(FetchRequest(ServerUrl() + path, "POST", {"Content-Type: application/json;charset=utf-8"},
                                  Kovra::Net::EncodeBody(json, kDemoSteps)));
    }
};

TEST_F(DevServerTest, AnswersTheVersionRequestWithItsOwnAddress) {
    // Given as text so that the expected body can be compared exactly. The server puts its own
    // address in place of {{BASE}}, since the port is not known before it listens.
    const auto base = StartServerWithText(R"({"code":0,"cdn_url":"{{BASE}}/cdn","server_url":"{{BASE}}/game"})");
    const auto answer = Post("/version", R"({"server_name":"C","version":"1.0.5","device":"d"})");
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, R"({"code":0,"cdn_url":")" + base + R"(/cdn","server_url":")" + base + R"(/game"})");
    // StartServerWithText has already taken the "listening on" line, so this is the line for the
    // request above. It shows the size of the answer and the request after decoding.
    EXPECT_EQ(NextServerLine(), "POST /version 200 " + std::to_string(answer.body.size()) +
                                    R"( bytes request={"server_name":"C","version":"1.0.5","device":"d"})");
    EXPECT_EQ(Fetch(FetchRequest(base + "/version", "POST", {}, "%%% not base64 %%%")).status, 400);
}

TEST_F(DevServerTest, EchoesTheDecodedGameRequest) {
    StartServer(GoodAnswer());
    const auto echo = Post("/game/echo", R"({"greeting":"hi","n":[1,2]})");
    EXPECT_EQ(echo.status, 200);
    EXPECT_EQ(echo.body, R"({"code":0,"echo":{"greeting":"hi","n":[1,2]}})");
    // Encoded correctly, so decoding succeeds and the refusal comes from the next step, reading
    // the text as JSON.
    EXPECT_EQ(Fetch(FetchRequest(ServerUrl() + "/game/echo", "POST", {}, Kovra::Net::EncodeBody("no json", kDemoSteps)))
                  .status,
              400);
}

TEST_F(DevServerTest, ServesPackageFilesWithRangesAndNothingOutsideItsRoot) {
    StartServer(GoodAnswer());
    const std::string version = ServerUrl() + "/cdn/" + kHostPath + "/DefaultPackage.version";
    const auto whole = Fetch(version);
    ASSERT_EQ(whole.status, 200);
    // Makes sure that a range starting at byte 2 leaves something to compare.
    ASSERT_GT(whole.body.size(), 4u);
    // An open range runs to the end of the file. For a file of 10 bytes it returns 8 of them, with
    // the header "bytes 2-9/10".
    const auto tail = Fetch(FetchRequest(version, "GET", {"Range: bytes=2-"}));
    EXPECT_EQ(tail.status, 206);
    EXPECT_EQ(tail.body, whole.body.substr(2));
    EXPECT_EQ(tail.Header("Content-Range"), "bytes 2-" + std::to_string(whole.body.size() - 1) + "/" +
                                                std::to_string(whole.body.size()));
    // In order: a version folder that does not exist, two paths whose %2e and %2f decode to dots
    // and slashes that climb out of the served folder, and a path under no known prefix. All get
    // the same 404.
    const std::vector<std::string> refused = {
        "/cdn/TivarnOversea/Android/v9.9.9/DefaultPackage.version", "/cdn/%2e%2e/stage",
        "/cdn/" + std::string(kHostPath) + "/..%2f..%2f..%2fapp/builtin/HttpSettings.json", "/elsewhere"};
    for (const auto& path : refused) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Fetch(ServerUrl() + path).status, 404);
    }
}

TEST_F(DevServerTest, RefusesWhatItCannotServe) {
    struct Case {
        // Used as the trace label, so a failure in the loop names its case.
        const char* name;
        std::vector<std::string> args;
        const char* message;
    };
    const std::string app = App().string(), root = ContentRoot().string();
    const auto answer = App().parent_path() / "answer.json";
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before a server reads it.
    std::ofstream(answer) << "{}";
    const auto noSteps = App().parent_path() / "no-steps";
    std::filesystem::create_directories(noSteps / "builtin");
    // Valid JSON with a step list that is too short: kDemoSteps has ten entries, this has two.
    std::ofstream(noSteps / "builtin" / "HttpSettings.json") << R"({"BodyScrambleSteps": [1, 2]})";
    // After the first case, each one spoils a single argument and keeps the others usable, so the
    // message can only come from that argument.
    const Case cases[] = {
        {"nothing given", {}, "--app, --root and --answer are required"},
        {"no answer file", {"--app", app, "--root", root, "--answer", root + "/none.json"}, "cannot read the answer"},
        {"no step table", {"--app", noSteps.string(), "--root", root, "--answer", answer.string()}, "HttpSettings.json"},
        {"no content root", {"--app", app, "--root", app + "/none", "--answer", answer.string()}, "is not a folder"},
        {"bad port", {"--app", app, "--root", root, "--answer", answer.string(), "--port", "http"}, "--port takes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> argv = {KOVRA_DEVSERVER_PROGRAM};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        Kovra::Testing::ChildProcess server(argv);
        // Wait has to come before Stderr: it reads both pipes to their end, which makes the error
        // text complete.
        EXPECT_EQ(server.Wait(std::chrono::seconds(30)), 1);
        EXPECT_NE(server.Stderr().find(c.message), std::string::npos) << server.Stderr();
    }
}

}  // namespace
