#include "engine/http/WebRequest.h"

#include <gtest/gtest.h>

#include "engine/Errors.h"
#include "engine/http/WebRequestService.h"
#include "support/EngineTest.h"

namespace {

using Engine::ScriptedAnswer;
using Engine::WebRequest;
using Engine::WebRequestResult;

constexpr const char* kUrl = "http://game.test/api";

class WebRequestTest : public Kovra::Testing::EngineTest {};

// Waits on one request and notes the frame in which it resumed.
class Waiter : public Engine::Component {
public:
    std::shared_ptr<WebRequest> request;
    int64_t resumedFrame = -1;
    bool sawAbort = false;

    void Begin(std::shared_ptr<WebRequest> r) {
        request = std::move(r);
        StartRoutine(Wait());
    }

private:
    Engine::Routine Wait() {
        co_await request->SendWebRequest();
        resumedFrame = Engine::Time::FrameCount();
        sawAbort = request->IsAborted();
    }
};

TEST_F(WebRequestTest, HeadersKeepTheOrderTheyWereSetAndReadBack) {
    auto request = WebRequest::Post(kUrl);
    request->SetRequestHeader("Content-Type", std::string("application/json"));
    request->SetRequestHeader("token", std::string("abc"));
    request->SetRequestHeader("os-type", std::string("android"));
    request->SetRequestHeader("Token", std::string("xyz"));  // same header: value replaced in place
    request->SetRequestHeader("empty", std::string());
    EXPECT_EQ(request->GetRequestHeader("token"), "xyz");
    EXPECT_EQ(request->GetRequestHeader("TOKEN"), "xyz");
    EXPECT_EQ(request->GetRequestHeader("absent"), "");
    request->SetUploadData({1, 2, 3});
    request->SetTimeout(-5);
    EXPECT_EQ(request->Timeout(), 0);
    request->SetTimeout(5000);
    (void)request->SendWebRequest();

    ASSERT_EQ(http().Requests().size(), 1u);
    const auto& sent = http().Requests()[0];
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.url, kUrl);
    EXPECT_EQ(sent.HeaderNames(), (std::vector<std::string>{"Content-Type", "token", "os-type", "empty"}));
    EXPECT_EQ(sent.headers[1].value, "xyz");
    EXPECT_EQ(sent.body, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(sent.timeoutSeconds, 5000);
}

TEST_F(WebRequestTest, RefusesHeadersItCannotSend) {
    struct Case {
        const char* why;
        std::string name;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"empty name", "", std::string("v")},
        {"null value", "token", std::nullopt},
        {"line break in the value", "token", std::string("a\r\nX-Injected: 1")},
        {"line feed in the value", "token", std::string("a\nb")},
        {"NUL in the value", "token", std::string("a\0b", 3)},
        {"colon in the name", "a:b", std::string("v")},
        {"line break in the name", "a\r\nb", std::string("v")},
    };
    auto request = WebRequest::Post(kUrl);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_THROW(request->SetRequestHeader(c.name, c.value), Engine::ArgumentError);
    }
    EXPECT_TRUE(request->RequestHeaders().empty());
}

TEST_F(WebRequestTest, CompletesInPhaseOneOfTheScriptedFrameAndTheRoutineResumesThen) {
    http().Answer(kUrl, ScriptedAnswer::Status(200, "hello", 3));
    auto waiter = runtime().CreateObject("W")->Add<Waiter>();
    const int64_t sentAt = Engine::Time::FrameCount();
    waiter->Begin(WebRequest::Post(kUrl));
    EXPECT_FALSE(waiter->request->IsDone());  // never inside the send
    RunFrames(2);
    EXPECT_FALSE(waiter->request->IsDone());
    Tick();
    EXPECT_TRUE(waiter->request->IsDone());
    EXPECT_EQ(waiter->resumedFrame, sentAt + 3);
    EXPECT_EQ(waiter->request->Result(), WebRequestResult::Success);
    EXPECT_EQ(waiter->request->ResponseCode(), 200);
    EXPECT_EQ(waiter->request->Text(), "hello");
    EXPECT_EQ(waiter->request->Error(), "");
}

TEST_F(WebRequestTest, HandsOverEveryResultKindWithItsCodeErrorAndText) {
    struct Case {
        ScriptedAnswer answer;
        std::string text;
    };
    const Case cases[] = {
        {{WebRequestResult::Success, 204, ""}, ""},
        {{WebRequestResult::ProtocolError, 404, "not here", "HTTP/1.1 404 Not Found"}, "not here"},
        {{WebRequestResult::ConnectionError, 0, "", "Cannot connect to destination host"}, ""},
        {{WebRequestResult::ConnectionError, 200, "par", "transfer closed"}, "par"},
        {{WebRequestResult::DataProcessingError, 200, "", "decoding failed"}, ""},
        {{WebRequestResult::Success, 200, std::string("ok \xC3\x28 \xFF!")}, "ok \xEF\xBF\xBD( \xEF\xBF\xBD!"},
    };
    for (const auto& c : cases) http().AnswerNext(c.answer);
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (size_t i = 0; i < std::size(cases); ++i) {
        requests.push_back(WebRequest::Post("http://game.test/" + std::to_string(i)));
        (void)requests.back()->SendWebRequest();
    }
    EXPECT_EQ(runtime().Service<Engine::WebRequestService>().InFlight(), std::size(cases));  // all at once
    Tick();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const auto& r = *requests[i];
        ASSERT_TRUE(r.IsDone());
        EXPECT_EQ(r.Result(), cases[i].answer.result);
        EXPECT_EQ(r.ResponseCode(), cases[i].answer.code);
        EXPECT_EQ(r.Error(), cases[i].answer.error);
        EXPECT_EQ(r.Text(), cases[i].text);
        EXPECT_EQ(r.Data().size(), cases[i].answer.body.size());
    }
}

TEST_F(WebRequestTest, AnAbortedRequestNeverCompletesButItsWaiterWakes) {
    http().Answer(kUrl, ScriptedAnswer::Status(200, "late", 2));
    auto waiter = runtime().CreateObject("W")->Add<Waiter>();
    waiter->Begin(WebRequest::Post(kUrl));
    Tick();
    waiter->request->Abort();
    RunFrames(5);
    EXPECT_FALSE(waiter->request->IsDone());
    EXPECT_EQ(waiter->request->Result(), WebRequestResult::InProgress);
    EXPECT_TRUE(waiter->sawAbort);
    EXPECT_TRUE(http().Requests()[0].cancelled);
    EXPECT_FALSE(http().Requests()[0].completed);
    EXPECT_EQ(runtime().Service<Engine::WebRequestService>().InFlight(), 0u);
}

TEST_F(WebRequestTest, ADisposedRequestRefusesUseAndDropsItsTransfer) {
    http().Answer(kUrl, ScriptedAnswer::Never());
    auto request = WebRequest::Post(kUrl);
    request->SetUploadData({9});
    const auto operation = request->SendWebRequest();
    EXPECT_FALSE(operation.IsDone());
    request->Dispose();
    EXPECT_TRUE(operation.IsDone());
    EXPECT_TRUE(request->IsDisposed());
    EXPECT_TRUE(request->IsAborted());
    EXPECT_EQ(request->Url(), kUrl);
    EXPECT_THROW((void)request->Text(), Engine::InvalidOperationError);
    EXPECT_THROW((void)request->Result(), Engine::InvalidOperationError);
    EXPECT_THROW((void)request->GetRequestHeader("a"), Engine::InvalidOperationError);
    EXPECT_TRUE(http().Requests()[0].cancelled);
}

TEST_F(WebRequestTest, ASentRequestCannotBeChangedOrSentAgain) {
    auto request = WebRequest::Post(kUrl);
    (void)request->SendWebRequest();
    EXPECT_THROW((void)request->SendWebRequest(), Engine::InvalidOperationError);
    EXPECT_THROW(request->SetRequestHeader("a", std::string("b")), Engine::InvalidOperationError);
    EXPECT_THROW(request->SetUploadData({}), Engine::InvalidOperationError);
    EXPECT_THROW(request->SetTimeout(1), Engine::InvalidOperationError);
}

TEST_F(WebRequestTest, DroppingTheLastHandleCancelsTheTransfer) {
    http().Answer(kUrl, ScriptedAnswer::Never());
    (void)WebRequest::Post(kUrl)->SendWebRequest();
    EXPECT_TRUE(http().Requests()[0].cancelled);
    EXPECT_EQ(runtime().Service<Engine::WebRequestService>().InFlight(), 0u);
}

// Counts how often the frame loop asks the transport for news.
class CountingTransport : public Engine::HttpTransport {
public:
    explicit CountingTransport(const Engine::EngineClock& clock) : inner(clock) {}
    Engine::TransferId Start(Engine::OutgoingRequest outgoing) override { return inner.Start(std::move(outgoing)); }
    void Poll(std::vector<Engine::HttpCompletion>& finished) override {
        ++polls;
        inner.Poll(finished);
    }
    void Cancel(Engine::TransferId id) override { inner.Cancel(id); }
    size_t InFlight() const override { return inner.InFlight(); }
    Engine::ScriptedHttp inner;
    int polls = 0;
};

TEST_F(WebRequestTest, TheTransportIsLeftAloneWhileNothingIsInFlight) {
    auto owned = std::make_unique<CountingTransport>(runtime().Clock());
    auto& counting = *owned;
    auto& service = runtime().Service<Engine::WebRequestService>();
    service.SetTransport(std::move(owned));
    RunFrames(10);
    EXPECT_EQ(counting.polls, 0);
    counting.inner.Answer(kUrl, ScriptedAnswer::Status(200, "", 3));
    auto request = WebRequest::Post(kUrl);
    (void)request->SendWebRequest();
    RunFrames(10);
    EXPECT_EQ(counting.polls, 3);
    EXPECT_TRUE(request->IsDone());
}

TEST_F(WebRequestTest, TheTransportCannotChangeUnderARequest) {
    http().Answer(kUrl, ScriptedAnswer::Never());
    auto request = WebRequest::Post(kUrl);
    (void)request->SendWebRequest();
    EXPECT_THROW(Engine::ScriptedHttp::Install(runtime()), Engine::InvalidOperationError);
}

TEST_F(WebRequestTest, ARequestMayOutliveItsRuntime) {
    http().Answer(kUrl, ScriptedAnswer::Never());
    auto request = WebRequest::Post(kUrl);
    (void)request->SendWebRequest();
    runtime_.reset();
    EXPECT_TRUE(request->IsAborted());
    request->Dispose();
}

}  // namespace
