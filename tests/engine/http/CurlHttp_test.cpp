/*
 * Checks the HTTP transport built on libcurl: first its mapping of outcomes to result kinds as a
 * plain function, then whole requests against servers running inside the test. One server gives
 * ordinary replies and can hold them back, while the other works at the raw level to cut replies
 * short and to record exactly what was sent. Requests progress while the runtime ticks, so a test
 * sends, ticks until its condition holds and then inspects the request or the server's record.
 */
#include "engine/http/CurlHttp.h"

#include <gtest/gtest.h>

#include <curl/curl.h>

#include "engine/http/WebRequest.h"
#include "engine/http/WebRequestService.h"
#include "support/EngineTest.h"
#include "support/HttpTestSetup.h"
#include "support/LoopbackServer.h"
#include "support/RawHttpServer.h"

namespace {

using Engine::CurlHttp;
using Engine::WebRequest;
using Engine::WebRequestResult;
using Kovra::Testing::LoopbackFault;
using Kovra::Testing::LoopbackServer;
using Kovra::Testing::RawHttpServer;
using Kovra::Testing::RawReply;

// The curl code is looked at first, and the status matters only when the transfer succeeded: a 404
// whose body was cut off is a connection error, not a protocol error. With CURLE_OK the border
// lies between 399 and 400, so a 304 is a success. Failures to write or decode the body form a
// kind of their own.
TEST(CurlHttpClassifyTest, MapsTransferOutcomesToResultKinds) {
    struct Case {
        int curlCode;
        int64_t status;
        WebRequestResult expected;
    };
    const Case cases[] = {
        {CURLE_OK, 200, WebRequestResult::Success},
        {CURLE_OK, 304, WebRequestResult::Success},
        {CURLE_OK, 399, WebRequestResult::Success},
        {CURLE_OK, 400, WebRequestResult::ProtocolError},
        {CURLE_OK, 404, WebRequestResult::ProtocolError},
        {CURLE_OK, 503, WebRequestResult::ProtocolError},
        {CURLE_COULDNT_CONNECT, 0, WebRequestResult::ConnectionError},
        {CURLE_COULDNT_RESOLVE_HOST, 0, WebRequestResult::ConnectionError},
        {CURLE_OPERATION_TIMEDOUT, 0, WebRequestResult::ConnectionError},
        {CURLE_OPERATION_TIMEDOUT, 200, WebRequestResult::ConnectionError},
        {CURLE_RECV_ERROR, 200, WebRequestResult::ConnectionError},
        {CURLE_PARTIAL_FILE, 404, WebRequestResult::ConnectionError},
        {CURLE_GOT_NOTHING, 0, WebRequestResult::ConnectionError},
        {CURLE_UNSUPPORTED_PROTOCOL, 0, WebRequestResult::ConnectionError},
        {CURLE_WRITE_ERROR, 200, WebRequestResult::DataProcessingError},
        {CURLE_BAD_CONTENT_ENCODING, 200, WebRequestResult::DataProcessingError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "curl " << c.curlCode << ", status " << c.status);
        EXPECT_EQ(CurlHttp::Classify(c.curlCode, c.status), c.expected);
    }
}

class CurlHttpTest : public Kovra::Testing::EngineTest {
protected:
    // Runs before the test body, so the requests made there already go through curl.
    CurlHttpTest() { Kovra::Testing::UseCurlHttp(runtime()); }

    std::shared_ptr<WebRequest> PostAndWait(const std::string& url, const std::string& body = "{}") {
        auto request = WebRequest::Post(url);
        request->SetRequestHeader("Content-Type", std::string("application/json"));
        request->SetUploadData(std::vector<uint8_t>(body.begin(), body.end()));
        (void)request->SendWebRequest();
        // EXPECT is used because ASSERT can't return from a function that has a result. If the
        // wait fails, the caller still gets the unfinished request.
        EXPECT_TRUE(Kovra::Testing::TickUntil(runtime(), [&] { return request->IsDone(); })) << url;
        return request;
    }
};

TEST_F(CurlHttpTest, RealAnswersBecomeResultKindsWithTheCodeReceived) {
    // Declared before the server because the handler set below refers to it; locals are destroyed
    // in reverse order, so the text outlives the server.
    const std::string body(3000, 'a');
    RawHttpServer raw;
    LoopbackServer loopback;
    loopback.Reply("/ok", {200, "{\"code\":0}"});
    loopback.Reply("/missing", {404, "no such page", "text/plain"});
    loopback.Reply("/broken", {500, "oops", "text/plain"});
    loopback.Reply("/latin1", {200, std::string("caf\xE9 \xFF")});
    std::string refusedUrl;
    {
        // The server is gone when this block ends and nothing listens at its address any more, so
        // a later connection is refused.
        RawHttpServer gone;
        refusedUrl = gone.Url("/x");
    }
    struct Case {
        const char* name;
        std::string url;
        WebRequestResult result;
        int64_t code;
        std::string text;
    };
    // A transfer that breaks off keeps what had arrived: the status and the first 700 of 3000
    // bytes stay readable although the result is a connection error. The code is 0 only where no
    // status line came. Bytes that are not UTF-8 are replaced in the text and don't make the
    // request fail.
    const Case cases[] = {
        {"success", loopback.Url("/ok"), WebRequestResult::Success, 200, "{\"code\":0}"},
        {"404", loopback.Url("/missing"), WebRequestResult::ProtocolError, 404, "no such page"},
        {"500", loopback.Url("/broken"), WebRequestResult::ProtocolError, 500, "oops"},
        {"not UTF-8", loopback.Url("/latin1"), WebRequestResult::Success, 200, "caf\xEF\xBF\xBD \xEF\xBF\xBD"},
        {"refused", refusedUrl, WebRequestResult::ConnectionError, 0, ""},
        {"reset mid-body", raw.Url("/reset"), WebRequestResult::ConnectionError, 200, body.substr(0, 700)},
        {"short length", raw.Url("/short"), WebRequestResult::ConnectionError, 200, body.substr(0, 700)},
        {"truncated chunked", raw.Url("/chunked"), WebRequestResult::ConnectionError, 200, body.substr(0, 700)},
        {"error status cut short", raw.Url("/cut404"), WebRequestResult::ConnectionError, 404, "ab"},
        {"nothing", raw.Url("/nothing"), WebRequestResult::ConnectionError, 0, ""},
    };
    raw.SetHandler([&](const Kovra::Testing::RawRequest& r) {
        if (r.target == "/reset") return RawReply::ResetMidBody(200, body, 700);
        if (r.target == "/short") return RawReply::ShortLength(200, body, 700);
        if (r.target == "/chunked") return RawReply::TruncatedChunked(200, body, 700);
        // Sends two of the six bytes, so the error status arrives but the body does not, and the
        // broken transfer decides the result.
        if (r.target == "/cut404") return RawReply::ShortLength(404, "abcdef", 2);
        return RawReply::Nothing();
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = PostAndWait(c.url);
        EXPECT_EQ(request->Result(), c.result);
        EXPECT_EQ(request->ResponseCode(), c.code);
        EXPECT_EQ(request->Text(), c.text);
        // An error text is present exactly when the result is not a success.
        EXPECT_EQ(request->Error().empty(), c.result == WebRequestResult::Success) << request->Error();
    }
}

TEST_F(CurlHttpTest, ProtocolErrorsCarryTheStatusLine) {
    LoopbackServer loopback;
    // No reply was set up for this path, so the server answers 404 by itself.
    auto request = PostAndWait(loopback.Url("/nowhere"));
    EXPECT_EQ(request->Result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(request->Error(), "HTTP/1.1 404 Not Found");
}

TEST_F(CurlHttpTest, SendsHeadersInOrderAndTheBodyByteForByte) {
    RawHttpServer raw;
    raw.QueueReply(RawReply::Respond(200, "ok"));
    auto request = WebRequest::Post(raw.Url("/api"));
    // The last header has an empty value. Given a name and colon with nothing after it, libcurl
    // removes the header instead of sending it, so this case needs its own form.
    const std::vector<std::pair<std::string, std::string>> headers = {
        {"Content-Type", "application/json;charset=utf-8"}, {"token", "t-1"}, {"os-type", "android"},
        {"os-version", "Android OS 13"}, {"client-version", "1.0.5"}, {"device-id", "dev"},
        {"res-version", "0"}, {"empty-one", ""}};
    for (const auto& [name, value] : headers) request->SetRequestHeader(name, value);
    // Holds a zero, bytes above 7F and a newline, which would be lost or changed if the body were
    // handled as a C string or as text.
    std::vector<uint8_t> body = {0x7B, 0x00, 0xFF, 0x80, 0x0A, 0x7D};
    request->SetUploadData(body);
    (void)request->SendWebRequest();
    ASSERT_TRUE(Kovra::Testing::TickUntil(runtime(), [&] { return request->IsDone(); }));
    EXPECT_EQ(request->Result(), WebRequestResult::Success);

    // Must stop the test on failure, since the next line takes the first element.
    ASSERT_EQ(raw.RequestCount(), 1u);
    const auto got = raw.Requests()[0];
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.target, "/api");
    EXPECT_EQ(got.body, std::string(body.begin(), body.end()));
    EXPECT_EQ(got.Header("Content-Length"), "6");
    // libcurl can add this header to a POST on its own and then wait for the server's go-ahead
    // before sending the body.
    EXPECT_FALSE(got.HasHeader("Expect"));
    std::vector<std::pair<std::string, std::string>> ours;
    // Leaves out the three headers the client adds itself; the rest must match in order as well as
    // in content.
    for (const auto& h : got.headers)
        if (h.first != "Host" && h.first != "Accept" && h.first != "Content-Length") ours.push_back(h);
    EXPECT_EQ(ours, headers);
}

// For a POST, libcurl adds a form content type unless told otherwise. As the caller set none, none
// may reach the server, while the length of 0 must still be sent.
TEST_F(CurlHttpTest, AnEmptyPostSendsNoBodyAndNoFormType) {
    RawHttpServer raw;
    raw.QueueReply(RawReply::Respond(200, ""));
    auto request = WebRequest::Post(raw.Url("/empty"));
    (void)request->SendWebRequest();
    ASSERT_TRUE(Kovra::Testing::TickUntil(runtime(), [&] { return request->IsDone(); }));
    const auto got = raw.Requests().at(0);
    EXPECT_EQ(got.Header("Content-Length"), "0");
    EXPECT_FALSE(got.HasHeader("Content-Type"));
    EXPECT_EQ(got.body, "");
}

TEST_F(CurlHttpTest, ManyRequestsRunAtOnce) {
    LoopbackServer loopback;
    loopback.Reply("/slow", {200, "done"});
    constexpr size_t kCount = 8;
    // Holds the replies to all eight requests. If the transport ran fewer at once, the held count
    // would never reach eight and the wait below would fail.
    loopback.QueueFault("/slow", LoopbackFault::Hold(), kCount);
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (size_t i = 0; i < kCount; ++i) {
        requests.push_back(WebRequest::Post(loopback.Url("/slow")));
        (void)requests.back()->SendWebRequest();
    }
    // Every request reaches the server before any is answered.
    ASSERT_TRUE(Kovra::Testing::TickUntil(runtime(), [&] { return loopback.HeldCount() == kCount; }));
    loopback.ReleaseHeld();
    ASSERT_TRUE(Kovra::Testing::TickUntil(runtime(), [&] {
        return std::all_of(requests.begin(), requests.end(), [](const auto& r) { return r->IsDone(); });
    }));
    for (const auto& r : requests) EXPECT_EQ(r->Text(), "done");
}

// The reply is released only after the abort, so it arrives for a request nobody waits for.
// Running a second request to its end gives the transport time to deliver a stray completion,
// which would show up as a changed state.
TEST_F(CurlHttpTest, AnAbortedTransferNeverCompletes) {
    LoopbackServer loopback;
    loopback.Reply("/held", {200, "late"});
    loopback.Reply("/after", {200, "next"});
    loopback.QueueFault("/held", LoopbackFault::Hold());
    auto request = WebRequest::Post(loopback.Url("/held"));
    (void)request->SendWebRequest();
    ASSERT_TRUE(Kovra::Testing::TickUntil(runtime(), [&] { return loopback.HeldCount() == 1; }));
    request->Abort();
    loopback.ReleaseHeld();
    // A later request completes; the aborted one stays as it was.
    auto after = PostAndWait(loopback.Url("/after"));
    EXPECT_EQ(after->Text(), "next");
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->Result(), WebRequestResult::InProgress);
    // The aborted request must also leave the service's count, though it never reports that it is
    // done.
    EXPECT_EQ(runtime().Service<Engine::WebRequestService>().InFlight(), 0u);
}

// libcurl can read file addresses itself, so the transport has to limit the schemes. The refusal
// appears as an ordinary connection error with no status and no text, and the request still
// completes.
TEST_F(CurlHttpTest, OnlyWebAddressesAreFetched) {
    auto request = PostAndWait("file:///etc/hostname");
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_EQ(request->Text(), "");
}

}  // namespace
