#include "net/CSManager_WebRequest.h"

#include <gtest/gtest.h>

#include "engine/Errors.h"
#include "engine/Text.h"
#include "engine/http/WebRequestService.h"
#include "net/BodyScramble.h"
#include "net/HttpSettings.h"
#include "support/EngineTest.h"
#include "support/HttpTestSetup.h"
#include "support/LoopbackServer.h"
#include "support/RawHttpServer.h"

namespace {

using Engine::EndsWith;
using Engine::ScriptedAnswer;
using Engine::StartsWith;
using Engine::WebRequestResult;
using Kovra::Testing::kTestScrambleSteps;

constexpr const char* kUrl = "http://game.test/api";
constexpr const char* kPrefix = "<color=white>[CSManager_WebRequest]</color> ";

Engine::Json VersionRequest() {
    Engine::Json map;
    map["server_name"] = "TestCluster";
    map["version"] = "1.0.5";
    map["device"] = "dev-1";
    return map;
}

struct Call {
    WebRequestResult result;
    std::string text;
    int64_t code;
    int64_t frame;
    int64_t micros;
};

class WebRequestComponentTest : public Kovra::Testing::EngineTest {
protected:
    WebRequestComponentTest() {
        runtime().App().isDevelopmentBuild = true;
        Kovra::Testing::InstallHttpSettings(runtime());
    }

    CSManager_WebRequest& component() { return *CSManager_WebRequest::Instance(); }

    CSManager_WebRequest::Callback Record() {
        return [this](WebRequestResult result, const std::string& text, int64_t code) {
            calls.push_back({result, text, code, runtime().Clock().FrameCount(), runtime().Clock().UnscaledMicros()});
        };
    }

    void Post(const Engine::Json& data = VersionRequest(), const std::string& url = kUrl) {
        component().PostHttpResponse(url, data, 0, 5000, Record());
    }

    // Lines of our tag at `level`, without the frame and tag prefix.
    std::vector<std::string> Tagged(Engine::LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& text : runtime_->Log().Texts(level)) {
            const auto at = text.find(kPrefix);
            if (at != std::string::npos) out.push_back(text.substr(at + std::string_view(kPrefix).size()));
        }
        return out;
    }

    std::string DecodedBody(size_t request) {
        return Kovra::Net::DecodeBody(http().Requests().at(request).BodyText(), kTestScrambleSteps)
            .value_or("<not base64>");
    }

    std::vector<Call> calls;
};

// ---------------------------------------------------------------- headers and body

TEST_F(WebRequestComponentTest, SendsTheStandardHeadersInOrder) {
    struct Case {
        int64_t serverTime;
        bool withToken;
        std::vector<std::string> names;
    };
    const std::vector<std::string> plain = {"Content-Type", "os-type", "os-version", "client-version", "device-id",
                                            "res-version"};
    auto with = [&](std::vector<std::string> names, bool token, bool time) {
        if (token) names.insert(names.begin() + 1, "token");
        if (time) names.push_back("server-time");
        return names;
    };
    const Case cases[] = {
        {0, false, with(plain, false, false)},
        {-5, false, with(plain, false, false)},
        {1773453566, false, with(plain, false, true)},
        {0, true, with(plain, true, false)},
        {1773453566, true, with(plain, true, true)},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(i);
        if (c.withToken) {
            component().PostHttpResponseWithToken(kUrl, std::string("secret-token"), VersionRequest(), c.serverTime, 10,
                                                  nullptr);
        } else {
            component().PostHttpResponse(kUrl, VersionRequest(), c.serverTime, 10, nullptr);
        }
        const auto& sent = http().Requests().back();
        EXPECT_EQ(sent.HeaderNames(), c.names);
        auto value = [&](const std::string& name) {
            for (const auto& h : sent.headers)
                if (h.name == name) return h.value;
            return std::string("<absent>");
        };
        EXPECT_EQ(value("Content-Type"), "application/json;charset=utf-8");
        EXPECT_EQ(value("os-type"), "android");
        EXPECT_EQ(value("os-version"), "Android OS 13 / API-33 (TQ3A.230805.001/10316531)");
        EXPECT_EQ(value("client-version"), "1.0.5");
        EXPECT_EQ(value("device-id"), "5f1c0a7e9b2d4c63a8e1f0d2b3c4a5e6");
        EXPECT_EQ(value("res-version"), "0");
        if (c.withToken) {
            EXPECT_EQ(value("token"), "secret-token");
        }
        if (c.serverTime > 0) {
            EXPECT_EQ(value("server-time"), "1773453566");
        }
        EXPECT_EQ(sent.timeoutSeconds, 10);
    }
    // Before the package has a version, each post asks for it once and hears why it is "0".
    EXPECT_EQ(log().Texts(Engine::LogLevel::Error),
              std::vector<std::string>(std::size(cases), "GetDefaultPackageVersion failed!!!"));
}

TEST_F(WebRequestComponentTest, TheEditorSendsResourceVersionZeroWithoutAnError) {
    runtime().App().isEditor = true;
    Post();
    EXPECT_EQ(http().Requests()[0].headers[5].value, "0");
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
}

TEST_F(WebRequestComponentTest, OwnHeaderListsAreSentAloneInListOrder) {
    component().PostHttpResponse(kUrl, {HeaderData("X-B", std::string("2")), HeaderData("X-A", std::string(""))},
                                 VersionRequest(), 0, nullptr);
    component().PostHttpResponse("http://game.test/none", {}, VersionRequest(), 0, nullptr);
    ASSERT_EQ(http().Requests().size(), 2u);
    EXPECT_EQ(http().Requests()[0].headers,
              (std::vector<Engine::HttpHeader>{{"X-B", "2"}, {"X-A", ""}}));
    EXPECT_TRUE(http().Requests()[1].headers.empty());
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);  // no resource version was asked for
    // The header block reads the request's own headers: absent ones show empty.
    EXPECT_EQ(Tagged(Engine::LogLevel::Info)[1],
              "<color=#00C4FF>Http -->> [Request] uri = http://game.test/none</color>\r\n"
              "Header:\n{<color=#FF8700>token-> </color>\n<color=#FF8700>os-type-> </color>\n"
              "<color=#FF8700>os-version-> </color>\n<color=#FF8700>client-version-> </color>\n"
              "<color=#FF8700>server-time-> </color>\n<color=#FF8700>device-id-> </color>\n"
              "<color=#FF8700>res-version->}</color>\r\n"
              "Params:<color=#84FF00>{\"server_name\":\"TestCluster\",\"version\":\"1.0.5\",\"device\":\"dev-1\"}</color>");
}

TEST_F(WebRequestComponentTest, RefusedHeadersReachTheCallerAndNothingIsSent) {
    EXPECT_THROW(component().PostHttpResponseWithToken(kUrl, std::nullopt, VersionRequest(), 0, 10, Record()),
                 Engine::ArgumentError);
    EXPECT_THROW(component().PostHttpResponse(kUrl, {HeaderData("", std::string("v"))}, VersionRequest(), 10, Record()),
                 Engine::ArgumentError);
    EXPECT_THROW(component().PostHttpResponse(kUrl, {HeaderData("X", std::nullopt)}, VersionRequest(), 10, Record()),
                 Engine::ArgumentError);
    RunFrames(30);
    EXPECT_TRUE(http().Requests().empty());
    EXPECT_TRUE(calls.empty());
    // Nothing was left behind for the address.
    http().Answer(kUrl, ScriptedAnswer::Status(200, "ok"));
    Post();
    RunFrames(2);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].result, WebRequestResult::Success);
}

TEST_F(WebRequestComponentTest, TheBodyIsTheScrambledBase64OfTheWireJson) {
    Engine::Json accent;
    accent["k"] = "\xC3\xA9\n";
    Post(VersionRequest());
    Post(accent, "http://game.test/b");
    Post(Engine::Json(), "http://game.test/null");
    Post(Engine::Json("x"), "http://game.test/text");
    const auto& requests = http().Requests();
    EXPECT_EQ(requests[0].BodyText(),
              "e92MZY12ZY1fbmGSZSI6Iqtlc3RDbIpzdGVyIizddmVyc2lvbt06IjEuMC41ItMiZGV2aWNlIjrdm2WJLTHdfQ==");
    EXPECT_EQ(requests[1].BodyText(), "e92UIsUiXIowMEXGXG4ifQ==");
    EXPECT_TRUE(requests[2].body.empty());
    EXPECT_EQ(DecodedBody(3), "\"x\"");
    const auto info = Tagged(Engine::LogLevel::Info);
    EXPECT_TRUE(EndsWith(info[1], R"(Params:<color=#84FF00>{"k":"\u00E9\n"}</color>)")) << info[1];
    EXPECT_TRUE(EndsWith(info[2], "Params:<color=#84FF00></color>")) << info[2];
    EXPECT_EQ(requests[0].timeoutSeconds, 5000);  // handed over as it was given
}

TEST_F(WebRequestComponentTest, LogsEachAttemptWithTheTokenMasked) {
    http().Answer(kUrl, ScriptedAnswer::Status(200, R"({"ok":true})"));
    component().PostHttpResponseWithToken(kUrl, std::string("tok-123"), VersionRequest(), 1773453566, 10, Record());
    RunFrames(1);
    const auto info = Tagged(Engine::LogLevel::Info);
    ASSERT_EQ(info.size(), 2u);
    EXPECT_EQ(info[0],
              "<color=#00C4FF>Http -->> [Request] uri = http://game.test/api</color>\r\n"
              "Header:\n{<color=#FF8700>token-> ******</color>\n<color=#FF8700>os-type-> android</color>\n"
              "<color=#FF8700>os-version-> Android OS 13 / API-33 (TQ3A.230805.001/10316531)</color>\n"
              "<color=#FF8700>client-version-> 1.0.5</color>\n<color=#FF8700>server-time-> 1773453566</color>\n"
              "<color=#FF8700>device-id-> 5f1c0a7e9b2d4c63a8e1f0d2b3c4a5e6</color>\n"
              "<color=#FF8700>res-version->0}</color>\r\n"
              "Params:<color=#84FF00>{\"server_name\":\"TestCluster\",\"version\":\"1.0.5\",\"device\":\"dev-1\"}</color>");
    EXPECT_EQ(info[1],
              "<color=#EFDA45>Http -->> [Response] uri = http://game.test/api </color>"
              "\n request.result = <color=#5cb300>Success</color>"
              "\n WebRequest.Result.error = <color=#89b300></color>"
              "\n request.responseCode = <color=#a7b300>200</color>"
              "\n downloadHandler.text = <color=#7ab300>{\"ok\":true}</color>");
    EXPECT_TRUE(StartsWith(log().Texts(Engine::LogLevel::Info)[0], "[0] <color=white>[CSManager_WebRequest]</color> "));
    EXPECT_TRUE(StartsWith(log().Texts(Engine::LogLevel::Info)[1], "[1] <color=white>[CSManager_WebRequest]</color> "));
    EXPECT_FALSE(log().Contains("tok-123"));
}

// ---------------------------------------------------------------- attempts and waits

TEST_F(WebRequestComponentTest, RetriesEveryFailureWithGrowingRealTimeWaitsThenGivesUp) {
    const ScriptedAnswer answers[] = {
        {WebRequestResult::ConnectionError, 0, "", "Cannot connect to destination host"},
        {WebRequestResult::ProtocolError, 404, "a2", "HTTP/1.1 404 Not Found"},
        {WebRequestResult::DataProcessingError, 200, "a3", "decoding"},
        {WebRequestResult::ProtocolError, 500, "a4", "HTTP/1.1 500 Internal Server Error"},
        {WebRequestResult::ProtocolError, 503, "a5", "HTTP/1.1 503 Service Unavailable"},
    };
    for (const auto& a : answers) http().Answer(kUrl, a);
    runtime().Clock().SetTimeScale(0.25);  // the waits are in real time
    Post();
    constexpr double kFrame = 0.05;
    RunFrames(200, kFrame);

    const auto& requests = http().Requests();
    ASSERT_EQ(requests.size(), 5u);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].result, WebRequestResult::ProtocolError);
    EXPECT_EQ(calls[0].text, "a5");
    EXPECT_EQ(calls[0].code, 503);
    // Each answer arrives one frame after its request; then the wait runs.
    const int64_t frame = 50000;
    const int64_t waits[] = {200000, 400000, 600000, 800000};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(requests[i + 1].unscaledMicros - requests[i].unscaledMicros - frame, waits[i]) << i;
    EXPECT_EQ(calls[0].micros - requests[4].unscaledMicros - frame, 1000000);
    EXPECT_EQ(calls[0].micros - frame * 5, 3000000);  // 3 s of waiting in all
    for (const auto& r : requests) EXPECT_EQ(r.body, requests[0].body);
    EXPECT_EQ(Tagged(Engine::LogLevel::Info).size(), 10u);
}

TEST_F(WebRequestComponentTest, SuccessAtTheFirstAttemptCallsBackInTheFrameItIsSeen) {
    http().Answer(kUrl, ScriptedAnswer::Status(200, "hello", 3));
    Post();
    RunFrames(2);
    EXPECT_TRUE(calls.empty());
    Tick();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].frame, 3);
    EXPECT_EQ(calls[0].result, WebRequestResult::Success);
    EXPECT_EQ(calls[0].text, "hello");
    EXPECT_EQ(calls[0].code, 200);
    RunFrames(100);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(http().Requests().size(), 1u);
}

TEST_F(WebRequestComponentTest, ALaterSuccessEndsTheRetries) {
    http().Answer(kUrl, ScriptedAnswer::Status(502, "bad gateway"));
    http().Answer(kUrl, ScriptedAnswer::NoConnection());
    http().Answer(kUrl, ScriptedAnswer::Status(200, "third"));
    Post();
    RunFrames(200);
    EXPECT_EQ(http().Requests().size(), 3u);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].result, WebRequestResult::Success);
    EXPECT_EQ(calls[0].text, "third");
}

TEST_F(WebRequestComponentTest, WithoutACallbackTheRequestStillRunsAndRetries) {
    http().AnswerAlways(kUrl, ScriptedAnswer::Status(404));
    component().PostHttpResponse(kUrl, VersionRequest(), 0, 5000, nullptr);
    RunFrames(400);
    EXPECT_EQ(http().Requests().size(), 5u);
    EXPECT_EQ(runtime().RunningRoutineCount(), 0u);
}

// ---------------------------------------------------------------- abort and release

TEST_F(WebRequestComponentTest, AbortEndsTheRequestOfThatAddressWithoutACallback) {
    http().Answer(kUrl, ScriptedAnswer::Never());
    http().Answer("http://game.test/waiting", ScriptedAnswer::NoConnection());
    Post();
    Post(VersionRequest(), "http://game.test/waiting");
    RunFrames(2);  // the second one now waits to retry
    component().Abort(kUrl);
    component().Abort("http://game.test/waiting");
    component().Abort("http://game.test/unknown");
    RunFrames(200);
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(http().Requests().size(), 2u);  // no attempt after the abort
    EXPECT_TRUE(http().Requests()[0].cancelled);
    EXPECT_EQ(runtime().RunningRoutineCount(), 0u);
}

TEST_F(WebRequestComponentTest, TheTableKeepsOneRequestPerAddress) {
    http().Answer(kUrl, ScriptedAnswer::Status(200, "first", 5));
    http().Answer(kUrl, ScriptedAnswer::Never());
    Post();
    Post();                   // takes the address's entry over
    component().Abort(kUrl);  // so this ends the second one only
    RunFrames(10);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "first");
    EXPECT_TRUE(http().Requests()[1].cancelled);
    EXPECT_FALSE(http().Requests()[0].cancelled);
}

TEST_F(WebRequestComponentTest, ReleaseEndsEveryRequestAndRoutineWithoutCallbacks) {
    http().Answer("http://game.test/1", ScriptedAnswer::Never());
    http().Answer("http://game.test/2", ScriptedAnswer::Status(500));
    http().Answer("http://game.test/3", ScriptedAnswer::Status(200, "", 5));
    for (const char* url : {"http://game.test/1", "http://game.test/2", "http://game.test/3"}) Post(VersionRequest(), url);
    RunFrames(2);
    component().Release();
    RunFrames(200);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(http().Requests().size(), 3u);
    EXPECT_EQ(runtime().RunningRoutineCount(), 0u);
    EXPECT_EQ(runtime().Service<Engine::WebRequestService>().InFlight(), 0u);
}

TEST_F(WebRequestComponentTest, RequestsGoWithTheHostWhenTheSceneChanges) {
    http().Answer(kUrl, ScriptedAnswer::Status(200, "late", 5));
    Post();
    Tick();
    runtime().LoadScene(Engine::SceneAsset("Next", Engine::ParseJson(R"({"objects": []})")));
    RunFrames(20);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(http().Requests()[0].cancelled);
    // The next use makes a new component on a new host.
    http().Answer(kUrl, ScriptedAnswer::Status(200, "again"));
    Post();
    RunFrames(2);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "again");
}

TEST_F(WebRequestComponentTest, UpdateEnableLogOnlyEnablesTheComponent) {
    component().SetEnabled(false);
    component().UpdateEnableLog();
    EXPECT_TRUE(component().Enabled());
    EXPECT_EQ(component().headerValue_osVersion(), "Android OS 13 / API-33 (TQ3A.230805.001/10316531)");
}

// ---------------------------------------------------------------- what reaches the log

TEST_F(WebRequestComponentTest, LongAnswersAreLoggedAgainIn7000UnitPieces) {
    const std::string emoji = "\xF0\x9F\x98\x80";  // two 16-bit units
    const std::string bad = "\xEF\xBF\xBD";        // a pair cut at a piece edge
    std::string accented;
    for (int i = 0; i < 7000; ++i) accented += "\xC3\xA9";
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"exactly 7000", std::string(7000, 'a'), {}},
        {"7000 two-byte characters", accented, {}},
        {"7001", std::string(7001, 'a'), {std::string(7000, 'a'), "a"}},
        {"14001", std::string(14001, 'b'), {std::string(7000, 'b'), std::string(7000, 'b'), "b"}},
        {"a pair across the edge", std::string(6999, 'c') + emoji, {std::string(6999, 'c') + bad, bad}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log().Clear();
        http().Answer(kUrl, ScriptedAnswer::Status(200, c.text));
        Post();
        Tick();
        const auto info = Tagged(Engine::LogLevel::Info);
        ASSERT_EQ(info.size(), 2u);
        EXPECT_TRUE(EndsWith(info[1], "downloadHandler.text = <color=#7ab300>" + c.text + "</color>"));
        std::vector<std::string> expected;
        for (size_t n = 0; n < c.pieces.size(); ++n)
            expected.push_back("finalText太长分多次打印，第" + std::to_string(n + 1) + "次：\n\n\n" + c.pieces[n] + "\n\n");
        EXPECT_EQ(Tagged(Engine::LogLevel::Warning), expected);
    }
}

TEST_F(WebRequestComponentTest, OnlyDebuggingBuildsLogPlainTexts) {
    const std::string marker = "MARKER-7f3a";
    const std::string longAnswer = marker + std::string(8000, 'z');
    Engine::Json plain = VersionRequest();
    Engine::Json marked = VersionRequest();
    marked["device"] = marker;
    struct Build {
        const char* name;
        bool development;
        bool editor;
    };
    const Build builds[] = {{"development", true, false}, {"editor", false, true}, {"release", false, false}};
    std::vector<std::vector<uint8_t>> bodies;
    for (const auto& build : builds) {
        runtime().App().isDevelopmentBuild = build.development;
        runtime().App().isEditor = build.editor;
        const bool plainLogs = build.development || build.editor;
        for (const bool inBody : {true, false}) {
            SCOPED_TRACE(std::string(build.name) + (inBody ? ", marker in the body" : ", marker in the answer"));
            log().Clear();
            const std::string answer = inBody ? "{}" : longAnswer;
            http().Answer(kUrl, ScriptedAnswer::Status(200, answer));
            component().PostHttpResponseWithToken(kUrl, std::string("TOKEN-9b1"), inBody ? marked : plain, 0, 10, Record());
            Tick();
            EXPECT_FALSE(log().Contains("TOKEN-9b1"));  // masked in every build
            EXPECT_TRUE(log().Contains("token-> ******"));
            bodies.push_back(http().Requests().back().body);
            EXPECT_EQ(log().Contains(marker), plainLogs);
            const auto info = Tagged(Engine::LogLevel::Info);
            ASSERT_EQ(info.size(), 2u);
            if (!plainLogs) {
                const std::string json = Engine::WriteJson(inBody ? marked : plain);
                EXPECT_TRUE(EndsWith(info[0], "Params:<color=#84FF00>(" + std::to_string(json.size()) + " characters)</color>"))
                    << info[0];
                EXPECT_TRUE(EndsWith(info[1], "downloadHandler.text = <color=#7ab300>(" +
                                                  std::to_string(Engine::Utf16Length(answer)) + " characters)</color>"))
                    << info[1];
            }
            EXPECT_EQ(Tagged(Engine::LogLevel::Warning).size(), !inBody && plainLogs ? 2u : 0u);
        }
    }
    // The bytes on the wire do not depend on the build.
    for (size_t i = 2; i < bodies.size(); ++i) EXPECT_EQ(bodies[i], bodies[i % 2]) << i;
}

TEST_F(WebRequestComponentTest, ReleaseBuildsCountCharactersIn16BitUnits) {
    runtime().App().isDevelopmentBuild = false;
    http().Answer(kUrl, ScriptedAnswer::Status(200, "\xC3\xA9\xF0\x9F\x98\x80"));  // é and an emoji: 3 units, 6 bytes
    Post();
    Tick();
    EXPECT_TRUE(EndsWith(Tagged(Engine::LogLevel::Info)[1], "<color=#7ab300>(3 characters)</color>"));
}

// ---------------------------------------------------------------- an unusable step table

class UnusableStepTableTest : public Kovra::Testing::EngineTest {};

TEST_F(UnusableStepTableTest, EveryPostFailsInTheNextFrameWithoutSendingAnything) {
    struct Case {
        const char* name;
        std::shared_ptr<Kovra::Net::HttpSettings> settings;  // null: no resource at all
        std::string problem;
    };
    const Case cases[] = {
        {"missing", nullptr, "the built-in resource \"HttpSettings\" is missing"},
        {"zero", Kovra::Net::HttpSettings::FromJson(Engine::ParseJson(R"({"BodyScrambleSteps": [1,2,3,4,0,6,7,8,9,10]})")),
         "\"BodyScrambleSteps\" must hold ten positive 32-bit integers; value 4 is 0"},
        {"nine", Kovra::Net::HttpSettings::FromJson(Engine::ParseJson(R"({"BodyScrambleSteps": [1,2,3,4,5,6,7,8,9]})")),
         "\"BodyScrambleSteps\" must hold ten positive 32-bit integers; it holds 9 values"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.settings) runtime().Builtin().Add("HttpSettings", c.settings);
        log().Clear();
        auto component = CSManager_WebRequest::Instance();
        EXPECT_EQ(log().Texts(Engine::LogLevel::Error),
                  std::vector<std::string>{"[" + std::to_string(Engine::Time::FrameCount()) + "] " + kPrefix +
                                           "no usable body scramble table, every request will fail: " + c.problem});
        std::vector<Call> calls;
        auto record = [&](WebRequestResult r, const std::string& t, int64_t code) {
            calls.push_back({r, t, code, Engine::Time::FrameCount(), 0});
        };
        const int64_t postedAt = Engine::Time::FrameCount();
        component->PostHttpResponse(kUrl, VersionRequest(), 0, 10, record);
        component->PostHttpResponseWithToken(kUrl, std::string("t"), VersionRequest(), 0, 10, record);
        EXPECT_TRUE(calls.empty());
        RunFrames(100);
        ASSERT_EQ(calls.size(), 2u);
        for (const auto& call : calls) {
            EXPECT_EQ(call.result, WebRequestResult::DataProcessingError);
            EXPECT_EQ(call.text, "");
            EXPECT_EQ(call.code, 0);
            EXPECT_EQ(call.frame, postedAt + 1);
        }
        EXPECT_TRUE(http().Requests().empty());
        EXPECT_EQ(log().Count(Engine::LogLevel::Error), 1u);  // nothing more per post
        CSManager_WebRequest::DestroyInstance();
        Tick();
    }
}

// ---------------------------------------------------------------- over real sockets

class WebRequestComponentOverLoopbackTest : public WebRequestComponentTest {
protected:
    WebRequestComponentOverLoopbackTest() { Kovra::Testing::UseCurlHttp(runtime()); }

    bool WaitForCalls(size_t count) {
        return Kovra::Testing::TickUntil(runtime(), [&] { return calls.size() >= count; });
    }
};

TEST_F(WebRequestComponentOverLoopbackTest, WhatArrivesIsTheHeadersInOrderAndADecodableBody) {
    Kovra::Testing::RawHttpServer server;
    server.QueueReply(Kovra::Testing::RawReply::Respond(200, R"({"code":0})"));
    component().PostHttpResponseWithToken(server.Url("/login"), std::string("tok"), VersionRequest(), 1773453566, 5000,
                                          Record());
    ASSERT_TRUE(WaitForCalls(1));
    EXPECT_EQ(calls[0].result, WebRequestResult::Success);
    EXPECT_EQ(calls[0].text, R"({"code":0})");
    EXPECT_EQ(calls[0].code, 200);

    const auto got = server.Requests().at(0);
    EXPECT_EQ(got.method, "POST");
    std::vector<std::pair<std::string, std::string>> ours;
    for (const auto& h : got.headers)
        if (h.first != "Host" && h.first != "Accept" && h.first != "Content-Length") ours.push_back(h);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Content-Type", "application/json;charset=utf-8"},
        {"token", "tok"},
        {"os-type", "android"},
        {"os-version", "Android OS 13 / API-33 (TQ3A.230805.001/10316531)"},
        {"client-version", "1.0.5"},
        {"device-id", "5f1c0a7e9b2d4c63a8e1f0d2b3c4a5e6"},
        {"res-version", "0"},
        {"server-time", "1773453566"}};
    EXPECT_EQ(ours, expected);
    EXPECT_EQ(Kovra::Net::DecodeBody(got.body, kTestScrambleSteps), Engine::WriteJson(VersionRequest()));
}

TEST_F(WebRequestComponentOverLoopbackTest, FailedAttemptsAreRetriedOnEngineTime) {
    Kovra::Testing::LoopbackServer server;
    server.Reply("/version", {200, R"({"code":0,"cdn_url":"c"})"});
    server.QueueFault("/version", Kovra::Testing::LoopbackFault::Status(503, "busy"), 2);
    Post(VersionRequest(), server.Url("/version"));
    ASSERT_TRUE(WaitForCalls(1));
    EXPECT_EQ(calls[0].result, WebRequestResult::Success);
    EXPECT_EQ(calls[0].text, R"({"code":0,"cdn_url":"c"})");
    const auto arrived = server.RequestsTo("/version");
    ASSERT_EQ(arrived.size(), 3u);
    for (const auto& r : arrived) EXPECT_EQ(r.body, arrived[0].body);
    EXPECT_GE(calls[0].micros, 600000);  // the 0.2 s and 0.4 s waits passed on engine time
    const auto responses = Tagged(Engine::LogLevel::Info);
    EXPECT_NE(responses[1].find("request.result = <color=#5cb300>ProtocolError</color>"), std::string::npos);
    EXPECT_NE(responses[1].find("request.responseCode = <color=#a7b300>503</color>"), std::string::npos);
    EXPECT_NE(responses[1].find("WebRequest.Result.error = <color=#89b300>HTTP/1.1 503 Service Unavailable</color>"),
              std::string::npos);
}

TEST_F(WebRequestComponentOverLoopbackTest, AnErrorStatusThatNeverClearsEndsAfterFiveAttempts) {
    Kovra::Testing::LoopbackServer server;
    Post(VersionRequest(), server.Url("/maintenance"));
    ASSERT_TRUE(WaitForCalls(1));
    EXPECT_EQ(calls[0].result, WebRequestResult::ProtocolError);
    EXPECT_EQ(calls[0].code, 404);
    EXPECT_EQ(server.RequestCount(), 5u);
}

}  // namespace
