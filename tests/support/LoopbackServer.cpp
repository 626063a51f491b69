/*
 * Answers HTTP requests on a loopback port with what a test has set up: a route's handler, else a
 * file from a served folder, else 404. A listening thread passes connections to a pool of workers.
 * Each request goes through Dispatch, which records it, takes at most one queued fault of its path
 * and, unless that fault replaces the answer, asks Answer for the reply. The test's thread and the
 * workers meet in Impl, whose one mutex and one condition variable cover recording, holding and
 * releasing.
 */
#include "support/LoopbackServer.h"

#include "engine/RelativePath.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace Kovra::Testing {
namespace {

// Bounds a hold that the test never releases; the request is then answered as usual.
constexpr auto kHoldLimit = std::chrono::seconds(30);

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code form reports a missing file as false where the other would throw. Directories
    // are turned away here too, and an empty file still gives an empty string, not nullopt.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Gives "" both for a missing header and for one with an empty value; HasHeader tells them apart.
std::string CapturedRequest::Header(std::string_view name) const {
    for (const auto& [n, v] : headers)
        if (EqualsIgnoreCase(n, name)) return v;
    return {};
}

bool CapturedRequest::HasHeader(std::string_view name) const {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return EqualsIgnoreCase(h.first, name); });
}

LoopbackFault LoopbackFault::Status(int status, std::string body) {
    LoopbackFault fault;
    fault.kind = Kind::Status;
    fault.status = status;
    fault.body = std::move(body);
    return fault;
}

LoopbackFault LoopbackFault::Hold() {
    LoopbackFault fault;
    fault.kind = Kind::Hold;
    return fault;
}

LoopbackFault LoopbackFault::ShortBody(size_t sent) {
    LoopbackFault fault;
    fault.kind = Kind::ShortBody;
    fault.bytes = sent;
    return fault;
}

LoopbackFault LoopbackFault::Trickle(size_t chunk, std::chrono::milliseconds pause) {
    LoopbackFault fault;
    fault.kind = Kind::Trickle;
    // A chunk of 0 would send nothing per call and the body would never advance.
    fault.bytes = std::max<size_t>(chunk, 1);
    fault.pause = pause;
    return fault;
}

struct LoopbackServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Atomic because the body provider reads it without taking the mutex.
    std::atomic<bool> stopping{false};
    bool capture = true;

    mutable std::mutex mutex;
    // Shared by waits for new requests, for held requests and for releases, so it is signalled
    // with notify_all: notify_one could wake a waiter whose condition is still false.
    mutable std::condition_variable changed;
    std::map<std::string, Handler, std::less<>> routes;
    std::vector<std::pair<std::string, std::filesystem::path>> folders;  // prefix ending in '/'
    std::map<std::string, std::deque<LoopbackFault>, std::less<>> faults;
    std::vector<CapturedRequest> requests;
    size_t held = 0;
    // A count of releases, not a flag, so a release frees only the requests held at that moment.
    // One that arrives at count 3 leaves when the count becomes 4; one that arrives after that
    // remembers 4 and waits for the next release.
    uint64_t releases = 0;

    void Dispatch(const httplib::Request& req, httplib::Response& res);
    LoopbackReply Answer(const CapturedRequest& request);
    void Hold();
};

void LoopbackServer::Impl::Hold() {
    std::unique_lock lock(mutex);
    const uint64_t release = releases;
    ++held;
    // Wakes WaitForHeld, which sees the new count once the wait below gives up the mutex.
    changed.notify_all();
    changed.wait_for(lock, kHoldLimit, [&] { return stopping.load() || releases != release; });
    --held;
    changed.notify_all();
}

LoopbackReply LoopbackServer::Impl::Answer(const CapturedRequest& request) {
    Handler handler;
    std::optional<std::filesystem::path> file;
    {
        // The lock covers only the lookup. The handler is copied and run outside it, so it may
        // call this server's own methods, and a slow one does not block other requests.
        std::lock_guard lock(mutex);
        if (auto it = routes.find(request.path); it != routes.end()) {
            handler = it->second;
        } else if (request.method == "GET" || request.method == "HEAD") {
            for (const auto& [prefix, folder] : folders) {
                if (!request.path.starts_with(prefix)) continue;
                const std::string_view relative = std::string_view(request.path).substr(prefix.size());
                if (Engine::IsSafeRelativePath(relative)) file = folder / std::string(relative);
                // Only the first matching prefix is tried. An unsafe path or a missing file below
                // it ends in 404 and does not fall back to a shorter prefix.
                break;
            }
        }
    }
    if (handler) return handler(request);
    if (file) {
        if (auto content = ReadWhole(*file)) return LoopbackReply{200, std::move(*content)};
    }
    return LoopbackReply{404, {}, "text/plain"};
}

void LoopbackServer::Impl::Dispatch(const httplib::Request& req, httplib::Response& res) {
    CapturedRequest captured;
    captured.method = req.method;
    captured.path = req.path;
    captured.target = req.target;
    captured.body = req.body;
    for (const auto& [name, value] : req.headers) {
        // The library adds these for its own bookkeeping; the client never sent them.
        if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT") continue;
        captured.headers.emplace_back(name, value);
    }
    std::optional<LoopbackFault> fault;
    {
        // Recording and taking the fault happen under one lock, so two simultaneous requests
        // cannot take the same entry. The request is recorded before it is answered, which makes a
        // held request visible in Requests.
        std::lock_guard lock(mutex);
        if (capture) requests.push_back(captured);
        if (auto it = faults.find(captured.path); it != faults.end() && !it->second.empty()) {
            fault = std::move(it->second.front());
            it->second.pop_front();
        }
    }
    changed.notify_all();

    // This fault replaces the whole answer, and the route's handler is not called.
    if (fault && fault->kind == LoopbackFault::Kind::Status) {
        res.status = fault->status;
        res.set_content(fault->body, "text/plain");
        return;
    }
    // The reply is looked up after the hold ends, so a route changed in the meantime takes effect
    // for the held request.
    if (fault && fault->kind == LoopbackFault::Kind::Hold) Hold();

    LoopbackReply reply = Answer(captured);
    // Left unset, the library answers 200, or 206 with the ranges a Range header asks for.
    if (reply.status != 200) res.status = reply.status;
    for (const auto& [name, value] : reply.headers) res.set_header(name, value);
    if (!fault || fault->kind == LoopbackFault::Kind::Hold) {
        res.set_content(reply.body, reply.contentType);
        return;
    }
    // The provider runs after this function has returned, so it shares ownership of the body.
    auto body = std::make_shared<std::string>(std::move(reply.body));
    // The full size is announced in both cases. With a body of 100 bytes, ShortBody(40) sends 40
    // and then breaks off, while Trickle with a chunk of 10 sends all 100 in ten or more writes
    // with a pause before each but the first.
    const size_t limit = fault->kind == LoopbackFault::Kind::ShortBody ? std::min(fault->bytes, body->size()) : body->size();
    const size_t chunk = fault->kind == LoopbackFault::Kind::Trickle ? fault->bytes : body->size();
    const auto pause = fault->pause;
    std::atomic<bool>* stop = &stopping;
    res.set_content_provider(body->size(), reply.contentType,
                             [body, limit, chunk, pause, stop](size_t offset, size_t length, httplib::DataSink& sink) {
                                 // Testing the stop flag for each chunk keeps a long trickle from
                                 // delaying Stop until its body is finished.
                                 if (offset >= limit || stop->load()) return false;  // closes the connection early
                                 const size_t n = std::min({length, chunk, limit - offset});
                                 if (offset > 0 && pause.count() > 0) std::this_thread::sleep_for(pause);
                                 return sink.write(body->data() + offset, n);
                             });
}

LoopbackServer::LoopbackServer(LoopbackOptions options) : impl_(std::make_unique<Impl>()) {
    Impl& impl = *impl_;
    const size_t threads = std::max<size_t>(options.threads, 1);
    impl.capture = options.captureRequests;
    // The library takes ownership of the pool. A held or trickling request occupies one of its
    // threads throughout, so a test needs more threads than it holds requests if others are to be
    // answered meanwhile.
    impl.server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // A maximum of 1 closes the connection after each answer, which is how keep-alive is switched
    // off.
    impl.server.set_keep_alive_max_count(options.keepAlive ? std::max<size_t>(options.keepAliveRequests, 1) : 1);
    // In seconds. An idle kept connection also occupies a worker, so it is dropped soon.
    impl.server.set_keep_alive_timeout(1);
    // Head and body go out in separate writes; without this each answer waits on a delayed ack.
    impl.server.set_tcp_nodelay(true);
    impl.server.set_payload_max_length(64 * 1024 * 1024);
    auto dispatch = [&impl](const httplib::Request& req, httplib::Response& res) { impl.Dispatch(req, res); };
    impl.server.Get(".*", dispatch);
    impl.server.Post(".*", dispatch);
    impl.server.Put(".*", dispatch);
    impl.server.Patch(".*", dispatch);
    impl.server.Delete(".*", dispatch);
    impl.server.Options(".*", dispatch);
    // The library listens with a backlog of 5: a burst of connections would lose
    // SYNs and wait a second for their retransmission. Listening again on the same
    // socket raises the backlog.
    int listenFd = -1;
    // Setting this callback replaces the library's own, so the defaults are applied first. It runs
    // during the bind below and is what gives access to the socket.
    impl.server.set_socket_options([&listenFd](socket_t sock) {
        httplib::default_socket_options(sock);
        listenFd = sock;
    });
    impl.port = impl.server.bind_to_any_port("127.0.0.1");
    // Thrown before the thread exists, so no joinable thread is destroyed on the way out.
    if (impl.port <= 0) throw std::runtime_error("loopback server: cannot listen on 127.0.0.1");
    if (listenFd >= 0) ::listen(listenFd, 1024);
    impl.thread = std::thread([&impl] { impl.server.listen_after_bind(); });
    // stop() before the loop runs would be lost; the socket already accepts meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!impl.server.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() { Stop(); }

void LoopbackServer::Stop() {
    // The exchange lets only the first call through, so a test may stop the server itself and the
    // destructor then does nothing.
    if (impl_->stopping.exchange(true)) return;
    // Held workers wake and finish first; otherwise the join would last until their holds time
    // out.
    impl_->changed.notify_all();
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

int LoopbackServer::Port() const { return impl_->port; }

std::string LoopbackServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + std::string(path);
}

void LoopbackServer::Route(std::string path, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    // A later handler for the same path replaces the earlier one. Requests already running keep
    // their copy.
    impl_->routes[std::move(path)] = std::move(handler);
}

void LoopbackServer::Reply(std::string path, LoopbackReply reply) {
    Route(std::move(path), [reply = std::move(reply)](const CapturedRequest&) { return reply; });
}

void LoopbackServer::ServeFolder(std::string prefix, std::filesystem::path folder) {
    // The closing slash makes the prefix match whole path segments: "/files" becomes "/files/" and
    // does not match "/files2/a".
    if (prefix.empty() || prefix.back() != '/') prefix += '/';
    std::lock_guard lock(impl_->mutex);
    impl_->folders.emplace_back(std::move(prefix), std::move(folder));
    // The longest prefix decides.
    std::stable_sort(impl_->folders.begin(), impl_->folders.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
}

void LoopbackServer::QueueFault(std::string path, LoopbackFault fault, int times) {
    std::lock_guard lock(impl_->mutex);
    // Entries add up in the order of the calls, so different faults for successive requests of a
    // path can be queued one after another.
    auto& queue = impl_->faults[std::move(path)];
    for (int i = 0; i < times; ++i) queue.push_back(fault);
}

void LoopbackServer::ReleaseHeld() {
    {
        std::lock_guard lock(impl_->mutex);
        // Has no effect on requests that have yet to reach their hold, so a test calls WaitForHeld
        // first.
        ++impl_->releases;
    }
    impl_->changed.notify_all();
}

size_t LoopbackServer::HeldCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->held;
}

bool LoopbackServer::WaitForHeld(size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(impl_->mutex);
    // Counts the requests held now, not those held so far. Returns false when the limit passes
    // first.
    return impl_->changed.wait_for(lock, limit, [&] { return impl_->held >= count; });
}

std::vector<CapturedRequest> LoopbackServer::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

std::vector<CapturedRequest> LoopbackServer::RequestsTo(std::string_view path) const {
    std::lock_guard lock(impl_->mutex);
    std::vector<CapturedRequest> out;
    for (const auto& r : impl_->requests)
        if (r.path == path) out.push_back(r);
    return out;
}

size_t LoopbackServer::RequestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests.size();
}

bool LoopbackServer::WaitForRequests(size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(impl_->mutex);
    // Counts the requests recorded since the server started, not since this call. With capture
    // switched off nothing is recorded, so a count above 0 runs into the limit.
    return impl_->changed.wait_for(lock, limit, [&] { return impl_->requests.size() >= count; });
}

}  // namespace Kovra::Testing
