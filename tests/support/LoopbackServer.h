#pragma once
// A real HTTP server on 127.0.0.1 with an ephemeral port, in its own threads, for
// tests (and the benchmark's server program). It serves fixed replies, scripted
// handlers and folders of files (with byte ranges: a Range header gets 206 and
// Content-Range), applies faults chosen per request, and captures every request.
//
//   LoopbackServer server;                                   // listening on return
//   server.Reply("/version", {200, R"({"code":0})"});
//   server.QueueFault("/version", LoopbackFault::Status(503), 2);  // the next two fail
//   server.ServeFolder("/cdn", folder);                      // GET /cdn/<relative path>
//   server.Url("/version")                                   // "http://127.0.0.1:<port>/version"
//   server.Requests()                                        // what arrived, in arrival order
//
// Order for each request: capture it; take the next queued fault of its path (if
// any); then answer from the route of that exact path, else the served folder
// whose prefix matches, else 404 with an empty body.
// Captured headers are sorted by name (the server library keeps no arrival
// order); RawHttpServer records them exactly as sent.
// Connections are closed after each answer unless keep-alive is asked for, so
// Stop() (also run by the destructor) returns promptly. Held requests are
// released by ReleaseHeld() or Stop(), and never wait longer than 30 s.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kovra::Testing {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct CapturedRequest {
    std::string method;
    std::string path;    // without the query
    std::string target;  // as requested, query included
    HeaderList headers;  // sorted by name
    std::string body;

    // ASCII case-insensitive; "" when absent.
    std::string Header(std::string_view name) const;
    bool HasHeader(std::string_view name) const;
};

struct LoopbackReply {
    LoopbackReply(int status = 200, std::string body = {}, std::string contentType = "application/octet-stream",
                  HeaderList headers = {})
        : status(status), body(std::move(body)), contentType(std::move(contentType)), headers(std::move(headers)) {}

    int status = 200;
    std::string body;
    std::string contentType = "application/octet-stream";
    HeaderList headers;
};

// What goes wrong with one request, in place of (or on top of) its normal answer.
struct LoopbackFault {
    enum class Kind { Status, Hold, ShortBody, Trickle };
    Kind kind = Kind::Status;
    int status = 500;
    std::string body;
    size_t bytes = 0;
    std::chrono::milliseconds pause{0};

    // Answers `status` with `body` instead of the route.
    static LoopbackFault Status(int status, std::string body = {});
    // Waits for ReleaseHeld() (or Stop()), then answers normally.
    static LoopbackFault Hold();
    // The normal head with the full Content-Length, then only `sent` body bytes, then close.
    static LoopbackFault ShortBody(size_t sent);
    // The normal answer, written `chunk` bytes at a time with `pause` between pieces.
    static LoopbackFault Trickle(size_t chunk, std::chrono::milliseconds pause);
};

struct LoopbackOptions {
    size_t threads = 16;
    // Off: "Connection: close" after every answer. On: up to keepAliveRequests
    // answers per connection, so Stop() may wait for an idle client's second.
    bool keepAlive = false;
    size_t keepAliveRequests = 1000;
    // Off for long runs (a benchmark's server): Requests() then stays empty.
    bool captureRequests = true;
};

class LoopbackServer {
public:
    using Handler = std::function<LoopbackReply(const CapturedRequest&)>;

    explicit LoopbackServer(LoopbackOptions options = {});
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const;
    // "http://127.0.0.1:<port>" + path.
    std::string Url(std::string_view path = "/") const;

    // Routes by exact path, any method; setting a path again replaces its route.
    void Route(std::string path, Handler handler);
    void Reply(std::string path, LoopbackReply reply);
    // GET and HEAD of `prefix` + "/" + relative path read that file under `folder`
    // (a path with "..", "." or an empty part is 404).
    void ServeFolder(std::string prefix, std::filesystem::path folder);

    // Faults for the next `times` requests to `path`, consumed one per request in order.
    void QueueFault(std::string path, LoopbackFault fault, int times = 1);
    void ReleaseHeld();
    // Requests waiting in a Hold fault right now.
    size_t HeldCount() const;
    bool WaitForHeld(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

    std::vector<CapturedRequest> Requests() const;
    std::vector<CapturedRequest> RequestsTo(std::string_view path) const;
    size_t RequestCount() const;
    // Waits (bounded) until `count` requests have arrived; false when `limit` passes first.
    bool WaitForRequests(size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Kovra::Testing
