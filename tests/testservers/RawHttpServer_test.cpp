/*
 * Uses curl as the client of a raw HTTP server to check what the server records and how its
 * scripted answers look from the other end. Most tests queue a reply or serve a folder first, then
 * fetch and compare curl's result code, the status and the body. The last one stops the server
 * while a request is still unfinished.
 */
#include "support/RawHttpServer.h"

#include <gtest/gtest.h>

#include <curl/curl.h>

#include "support/BlockingFetch.h"
#include "support/TestFiles.h"

namespace {

using Kovra::Testing::Fetch;
using Kovra::Testing::FetchRequest;
using Kovra::Testing::RawHttpServer;
using Kovra::Testing::RawReply;
using Kovra::Testing::RawRequest;

TEST(RawHttpServerTest, RecordsHeadersInArrivalOrderWithTheirSpelling) {
    RawHttpServer server;
    server.QueueReply(RawReply::Respond(200, "ok"));
    const auto got = Fetch(FetchRequest{server.Url("/p?q=1"), "POST", {"Zeta: 1", "alpha: two words", "Mid-Name: 3"}, "body!"});
    EXPECT_EQ(got.curlCode, CURLE_OK);
    EXPECT_EQ(got.body, "ok");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const RawRequest& r = requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, "/p?q=1");
    EXPECT_EQ(r.version, "HTTP/1.1");
    EXPECT_EQ(r.body, "body!");
    // Lookup ignores case, while the names listed below keep the spelling and order in which they
    // were sent.
    EXPECT_EQ(r.Header("ALPHA"), "two words");
    std::vector<std::string> ours;
    // curl adds headers of its own, such as Host, so the three sent here are picked out before
    // comparing the order.
    for (const auto& name : r.HeaderNames())
        if (name == "Zeta" || name == "alpha" || name == "Mid-Name") ours.push_back(name);
    EXPECT_EQ(ours, (std::vector<std::string>{"Zeta", "alpha", "Mid-Name"}));
}

TEST(RawHttpServerTest, BrokenAnswersReachTheClientAsScripted) {
    const std::string body(4000, 'b');
    struct Case {
        const char* name;
        RawReply reply;
        int curlCode;
        long status;
        size_t received;
    };
    // The result code tells how the connection ended. A reset gives CURLE_RECV_ERROR; a close
    // before the promised end, by length or by final chunk, gives CURLE_PARTIAL_FILE. The status
    // is kept if its line arrived, so the cut 500 still reports 500 with 10 bytes, while an answer
    // of nothing leaves 0.
    const Case cases[] = {
        {"whole", RawReply::Respond(200, body), CURLE_OK, 200, 4000},
        {"reset mid-body", RawReply::ResetMidBody(200, body, 100), CURLE_RECV_ERROR, 200, 100},
        {"short length", RawReply::ShortLength(200, body, 100), CURLE_PARTIAL_FILE, 200, 100},
        {"truncated chunked", RawReply::TruncatedChunked(200, body, 100), CURLE_PARTIAL_FILE, 200, 100},
        {"error status cut", RawReply::ShortLength(500, body, 10), CURLE_PARTIAL_FILE, 500, 10},
        {"nothing", RawReply::Nothing(), CURLE_GOT_NOTHING, 0, 0},
        {"status line, then reset", RawReply::StatusLineOnly(200), CURLE_RECV_ERROR, 200, 0},
    };
    // One server takes all cases, so each broken answer must also leave it able to serve the next
    // fetch.
    RawHttpServer server;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.QueueReply(c.reply);
        const auto got = Fetch(server.Url("/x"));
        EXPECT_EQ(got.curlCode, c.curlCode);
        EXPECT_EQ(got.status, c.status);
        EXPECT_EQ(got.body.size(), c.received);
    }
}

TEST(RawHttpServerTest, QueueComesBeforeTheHandler) {
    RawHttpServer server([](const RawRequest& r) { return RawReply::Respond(200, "handled " + r.target); });
    server.QueueReply(RawReply::Respond(202, "queued"));
    // The handler would answer "/a" as well, so this body shows that the queue was asked first.
    // The queued reply is then spent, and "/b" reaches the handler.
    EXPECT_EQ(Fetch(server.Url("/a")).body, "queued");
    EXPECT_EQ(Fetch(server.Url("/b")).body, "handled /b");
    // Requests answered from the queue and by the handler both count.
    EXPECT_EQ(server.RequestCount(), 2u);
}

TEST(RawHttpServerTest, FolderIgnoresRangeRequests) {
    Kovra::Testing::TempDir dir;
    dir.Write("f/data.bin", "0123456789");
    RawHttpServer server;
    server.ServeFolderIgnoringRanges("/cdn", dir.Path());
    const auto got = Fetch(FetchRequest{server.Url("/cdn/f/data.bin"), "GET", {"Range: bytes=5-"}});
    // A server that honoured the range would send 206 and "56789"; here the full ten bytes come
    // back, though the Range header is still recorded.
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, "0123456789");
    EXPECT_EQ(server.Requests()[0].Header("Range"), "bytes=5-");
    // The first path lies under the served prefix but names no file; the second lies outside the
    // prefix.
    EXPECT_EQ(Fetch(server.Url("/cdn/missing")).status, 404);
    EXPECT_EQ(Fetch(server.Url("/elsewhere")).status, 404);
}

TEST(RawHttpServerTest, StopEndsPromptlyWithAClientThatSendsNothing) {
    auto server = std::make_unique<RawHttpServer>();
    // A connection that never completes its request must not keep Stop() waiting.
    FetchRequest silent{server->Url("/x"), "POST", {"Content-Length: 100"}, "", 5};
    // The headers promise 100 bytes but the body is empty, so the server is left with a request
    // that stays incomplete.
    std::thread client([&] { Fetch(silent); });
    ASSERT_TRUE(server->WaitForRequests(0));
    server->Stop();
    client.join();
    // The unfinished request must not appear in the count.
    EXPECT_EQ(server->RequestCount(), 0u);
}

}  // namespace
