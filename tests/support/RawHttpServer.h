#pragma once
// A small HTTP/1.1 server over plain sockets on 127.0.0.1 (ephemeral port), for
// what a full server library will not do on purpose: reset a connection mid-body,
// promise more bytes than it sends, cut a chunked body, close without a reply,
// or ignore Range headers. It also records each request exactly as it arrived:
// the request line, the headers in arrival order with their original spelling,
// and the body.
//
//   RawHttpServer server;                              // listening on return
//   server.QueueReply(RawReply::ResetMidBody(200, body, 10));
//   server.Url("/v")                                   // "http://127.0.0.1:<port>/v"
//   server.Requests()[0].headers                       // as sent, in order
//
// Every connection gets one request and one reply, then the server closes it.
// Replies come from the queue first (one per request, in order), then from the
// handler, then from the folder served with ServeFolderIgnoringRanges, else 404.
// Each connection runs on its own thread; every socket wait is bounded, and
// Stop() (also run by the destructor) ends and joins them all.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace Kovra::Testing {

using RawHeaders = std::vector<std::pair<std::string, std::string>>;

struct RawRequest {
    std::string method;
    std::string target;   // as on the request line, query included
    std::string version;  // "HTTP/1.1"
    RawHeaders headers;   // arrival order, names as sent
    std::string body;     // Content-Length bytes (chunked uploads are not read)

    // First header of that name (ASCII case-insensitive); "" when absent.
    std::string Header(std::string_view name) const;
    bool HasHeader(std::string_view name) const;
    // Names in arrival order.
    std::vector<std::string> HeaderNames() const;
};

// What the server writes after reading a request, and how it ends the connection.
struct RawReply {
    enum class Ending { Close, Reset };
    static constexpr size_t kAll = static_cast<size_t>(-1);

    std::string head;         // status line and header lines, with the blank line
    std::string body;         // written after the head
    size_t bodyBytes = kAll;  // how much of `body` is written
    Ending ending = Ending::Close;

    // A complete answer with Content-Length and "Connection: close".
    static RawReply Respond(int status, std::string body, RawHeaders headers = {});
    // Head with the full Content-Length, the first `sent` body bytes, then a reset (RST).
    static RawReply ResetMidBody(int status, std::string body, size_t sent);
    // Head with the full Content-Length, the first `sent` body bytes, then a normal close.
    static RawReply ShortLength(int status, std::string body, size_t sent);
    // Chunked head, the first `sent` body bytes as one chunk, never the last chunk; close.
    static RawReply TruncatedChunked(int status, std::string body, size_t sent);
    // The status line alone, then a reset.
    static RawReply StatusLineOnly(int status);
    // Closes without writing a byte.
    static RawReply Nothing();
    // Any bytes, then a normal close.
    static RawReply Bytes(std::string raw);
};

class RawHttpServer {
public:
    using Handler = std::function<RawReply(const RawRequest&)>;

    explicit RawHttpServer(Handler handler = {});
    ~RawHttpServer();
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" + path.
    std::string Url(std::string_view path = "/") const;

    void SetHandler(Handler handler);
    // The reply to the next request that finds the queue's front.
    void QueueReply(RawReply reply);
    // Files under `folder` at `prefix` + relative path, always whole with 200,
    // whatever Range asks for (a server without range support).
    void ServeFolderIgnoringRanges(std::string prefix, std::filesystem::path folder);

    std::vector<RawRequest> Requests() const;
    size_t RequestCount() const;
    // Waits (bounded) until `count` requests have been read; false when `limit` passes first.
    bool WaitForRequests(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

    void Stop();

private:
    void AcceptLoop();
    void Serve(int fd);
    RawReply ReplyFor(const RawRequest& request);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;

    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    Handler handler_;
    std::deque<RawReply> queue_;
    std::string folderPrefix_;
    std::filesystem::path folder_;
    std::vector<RawRequest> requests_;
    std::vector<std::thread> connections_;
    std::vector<int> openFds_;
};

}  // namespace Kovra::Testing
