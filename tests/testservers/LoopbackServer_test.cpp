/*
 * Drives the loopback HTTP server with real curl requests and checks both the answers and what the
 * server captured. Each test starts its own server and sets up its routes or faults before
 * fetching, so no state passes between tests. Where a request is held, the fetch runs on a thread
 * of its own, because it blocks until the server releases the request or stops.
 */
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <curl/curl.h>

#include <thread>

#include "support/BlockingFetch.h"
#include "support/TestFiles.h"

namespace {

using Kovra::Testing::CapturedRequest;
using Kovra::Testing::Fetch;
using Kovra::Testing::FetchRequest;
using Kovra::Testing::LoopbackFault;
using Kovra::Testing::LoopbackReply;
using Kovra::Testing::LoopbackServer;

TEST(LoopbackServerTest, RoutesAnswerAndEveryRequestIsCaptured) {
    LoopbackServer server;
    server.Reply("/fixed", {201, "made", "text/plain", {{"X-Reply", "yes"}}});
    server.Route("/echo", [](const CapturedRequest& r) { return LoopbackReply{200, r.method + " " + r.body}; });

    // The route is matched by path without the query, while the captured target keeps it: "/fixed"
    // against "/fixed?x=1".
    const auto fixed = Fetch(server.Url("/fixed?x=1"));
    EXPECT_EQ(fixed.status, 201);
    EXPECT_EQ(fixed.body, "made");
    EXPECT_EQ(fixed.Header("X-Reply"), "yes");
    const auto echo = Fetch(FetchRequest{server.Url("/echo"), "POST", {"X-Probe: 7"}, "payload"});
    EXPECT_EQ(echo.body, "POST payload");
    const auto missing = Fetch(server.Url("/nowhere"));
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "");

    const auto requests = server.Requests();
    // The request that got 404 is captured too, hence three.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].path, "/fixed");
    EXPECT_EQ(requests[0].target, "/fixed?x=1");
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].body, "payload");
    // Sent as "X-Probe" and looked up as "x-probe": header names are matched without regard to
    // case.
    EXPECT_EQ(requests[1].Header("x-probe"), "7");
    // The client never sent this header, so the capture must not show it.
    EXPECT_FALSE(requests[1].HasHeader("REMOTE_ADDR"));
    EXPECT_EQ(server.RequestsTo("/echo").size(), 1u);
}

TEST(LoopbackServerTest, FolderServesWholeFilesAndRanges) {
    Kovra::Testing::TempDir dir;
    dir.Write("a/b.bin", "0123456789");
    LoopbackServer server;
    server.ServeFolder("/cdn", dir.Path());

    const auto whole = Fetch(server.Url("/cdn/a/b.bin"));
    EXPECT_EQ(whole.status, 200);
    EXPECT_EQ(whole.body, "0123456789");

    const auto part = Fetch(FetchRequest{server.Url("/cdn/a/b.bin"), "GET", {"Range: bytes=4-"}});
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.body, "456789");
    // Both offsets are inclusive and the total follows the slash: 4 to 9 are the last six of ten
    // bytes.
    EXPECT_EQ(part.Header("Content-Range"), "bytes 4-9/10");
    EXPECT_EQ(server.Requests().back().Header("Range"), "bytes=4-");

    dir.Write("secret.txt", "no");
    // "%2E%2E" decodes to "..", so two of them after /cdn/a lead out of /cdn. The answer must be
    // 404 even though secret.txt exists in the served folder.
    EXPECT_EQ(Fetch(server.Url("/cdn/a/%2E%2E/%2E%2E/secret.txt")).status, 404);
    EXPECT_EQ(Fetch(server.Url("/cdn/a/missing.bin")).status, 404);
}

TEST(LoopbackServerTest, QueuedFaultsApplyToTheNextRequestsOfTheirPathInOrder) {
    LoopbackServer server;
    const std::string body(1000, 'z');
    server.Reply("/f", {200, body});
    // The count of 2 spends this fault on two requests. With one each for the next two faults,
    // four requests empty the queue and the fifth gets the plain route.
    server.QueueFault("/f", LoopbackFault::Status(503, "busy"), 2);
    server.QueueFault("/f", LoopbackFault::ShortBody(100));
    server.QueueFault("/f", LoopbackFault::Trickle(64, std::chrono::milliseconds(0)));

    struct Expected {
        int curlCode;
        long status;
        size_t bodySize;
    };
    const Expected table[] = {
        {CURLE_OK, 503, 4},              // Status
        {CURLE_OK, 503, 4},              // Status, second time
        {CURLE_PARTIAL_FILE, 200, 100},  // ShortBody: the length promised more
        {CURLE_OK, 200, 1000},           // Trickle: slow but whole
        {CURLE_OK, 200, 1000},           // queue used up: the route again
    };
    for (size_t i = 0; i < std::size(table); ++i) {
        SCOPED_TRACE(i);
        const auto got = Fetch(server.Url("/f"));
        EXPECT_EQ(got.curlCode, table[i].curlCode);
        EXPECT_EQ(got.status, table[i].status);
        EXPECT_EQ(got.body.size(), table[i].bodySize);
    }
    EXPECT_EQ(Fetch(server.Url("/other")).status, 404);  // faults belong to their path only
}

TEST(LoopbackServerTest, HeldRequestsWaitUntilReleased) {
    LoopbackServer server;
    server.Reply("/slow", {200, "late"});
    server.QueueFault("/slow", LoopbackFault::Hold(), 2);
    Kovra::Testing::FetchResult first, second;
    std::thread a([&] { first = Fetch(server.Url("/slow")); });
    std::thread b([&] { second = Fetch(server.Url("/slow")); });
    // The threads connect in their own time; without this wait the count below could be read
    // before both requests are held.
    ASSERT_TRUE(server.WaitForHeld(2));
    EXPECT_EQ(server.HeldCount(), 2u);
    server.ReleaseHeld();
    // The threads write `first` and `second`, so these may be read only after both joins.
    a.join();
    b.join();
    EXPECT_EQ(first.body, "late");
    EXPECT_EQ(second.body, "late");
    EXPECT_EQ(server.HeldCount(), 0u);
}

TEST(LoopbackServerTest, StopReleasesHeldRequestsAndRefusesNewConnections) {
    auto server = std::make_unique<LoopbackServer>();
    server->QueueFault("/wait", LoopbackFault::Hold());
    const std::string url = server->Url("/wait");
    // The result is dropped: the test asks only that the held fetch ends, not how. The URL was
    // copied out beforehand, so the thread does not touch the server object.
    std::thread client([&] { Fetch(url); });
    ASSERT_TRUE(server->WaitForHeld(1));
    server->Stop();
    // Returns only if Stop let the held request go.
    client.join();
    const auto after = Fetch(FetchRequest{url, "GET", {}, {}, 5});
    // Nothing listens on the port any more, so curl fails at connecting, before any HTTP exchange.
    EXPECT_EQ(after.curlCode, CURLE_COULDNT_CONNECT);
}

}  // namespace
