/*
 * Serves files over HTTP from a background thread and bends the answers as a test has scripted.
 * The handler takes at most one queued fault for the path, reads the whole file into memory and
 * hands the library a provider that sends it piece by piece. Faults that spoil the transfer, and
 * holds, act inside that provider, after the full length has been announced. State is shared
 * between the test's thread and the library's workers under one mutex, and the destructor has to
 * wake held workers before it can join.
 */
#include "support/ContentServer.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <iterator>
#include <thread>

namespace Kovra::Testing {

namespace {
constexpr size_t kTricklePiece = 4096;
constexpr auto kTricklePause = std::chrono::milliseconds(2);
}  // namespace

struct ContentServer::State {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Guards the fault queues, the holds, both flags and the request log. The port needs no lock
    // because it is set before the server thread starts.
    mutable std::mutex mutex;
    std::condition_variable released;
    std::map<std::string, std::deque<Fault>> faults;
    std::map<std::string, size_t> holds;
    std::map<std::string, bool> holding;
    bool holdsReleased = false;
    bool stopping = false;
    std::vector<Request> requests;

    // Each call uses up one queued entry. After SetFault(path, Fault::NotFound, 2) the first two
    // requests get 404 and the third gets the file.
    Fault NextFault(const std::string& path) {
        std::lock_guard lock(mutex);
        auto it = faults.find(path);
        if (it == faults.end() || it->second.empty()) return Fault::None;
        Fault f = it->second.front();
        it->second.pop_front();
        return f;
    }

    // The most that may be sent from `offset` on: up to the hold of `path`, and at the
    // hold itself it blocks until the holds are released. 0 when the server stops meanwhile.
    size_t AllowedFrom(const std::string& path, size_t offset, size_t wanted) {
        std::unique_lock lock(mutex);
        auto it = holds.find(path);
        // With a hold at 1000, a piece wanted at offset 0 is cut to 1000 bytes and the next call,
        // at offset 1000, blocks. A range that starts beyond 1000 is not held. Once released,
        // holds stay off for the life of the server.
        if (it == holds.end() || holdsReleased || offset > it->second) return wanted;
        if (offset < it->second) return std::min(wanted, it->second - offset);
        // Set before the wait, which gives up the mutex, so IsHolding can see it while the worker
        // is blocked. It is not reset after the release.
        holding[path] = true;
        released.wait(lock, [&] { return holdsReleased || stopping; });
        return stopping ? 0 : wanted;
    }
};

ContentServer::ContentServer(std::filesystem::path root) : root_(std::move(root)), state_(std::make_shared<State>()) {
    // A raw pointer, because State owns the server and the server stores these lambdas: capturing
    // the shared pointer would make a cycle that is never freed. The destructor joins the thread
    // before State goes.
    auto* s = state_.get();
    s->server.set_logger([s](const httplib::Request& req, const httplib::Response& res) {
        std::lock_guard lock(s->mutex);
        // The library calls this with the final status, so a ranged answer is logged as 206
        // although the handler sets no status for it.
        s->requests.push_back({req.path, req.get_header_value("Range"), res.status});
    });
    const auto root_path = root_;
    s->server.Get(R"(/.*)", [s, root_path](const httplib::Request& req, httplib::Response& res) {
        const std::string path = req.path;
        const Fault fault = s->NextFault(path);
        if (fault == Fault::NotFound) {
            res.status = 404;
            return;
        }
        if (fault == Fault::ServerError) {
            res.status = 500;
            return;
        }
        // The leading slash is removed because joining an absolute path to the root would replace
        // the root.
        std::ifstream in(root_path / path.substr(1), std::ios::binary);
        if (path.find("..") != std::string::npos || !in) {
            res.status = 404;
            return;
        }
        auto body = std::make_shared<std::string>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // XOR with a nonzero value changes every byte and keeps the length, so only a check of the
        // content can notice.
        if (fault == Fault::WrongBytes)
            for (auto& c : *body) c = static_cast<char>(c ^ 0x5a);
        const size_t size = body->size();
        res.set_content_provider(size, "application/octet-stream",
                                 [s, body, fault, path](size_t offset, size_t length, httplib::DataSink& sink) {
                                     const size_t half = body->size() / 2;
                                     if (fault == Fault::Truncated && offset >= half) return false;
                                     size_t piece = std::min<size_t>(length, 64 * 1024);
                                     // A body of 10 bytes is announced as 10. The first call sends
                                     // 5, the next starts at offset 5 and returns false, which
                                     // closes the connection.
                                     if (fault == Fault::Truncated) piece = std::min(piece, half - offset);
                                     if (fault == Fault::Trickle) {
                                         piece = std::min(piece, kTricklePiece);
                                         std::this_thread::sleep_for(kTricklePause);
                                     }
                                     piece = s->AllowedFrom(path, offset, piece);
                                     if (piece == 0) return false;
                                     return sink.write(body->data() + offset, piece);
                                 });
    });
    s->port = s->server.bind_to_any_port("127.0.0.1");
    // The socket listens from here on; connections wait in its backlog until the loop accepts them.
    s->thread = std::thread([s] { s->server.listen_after_bind(); });
}

ContentServer::~ContentServer() {
    {
        // Changed under the mutex so that a worker between testing its condition and going to
        // sleep cannot miss the wake-up.
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    // Held workers have to be let go before the join, since the listening loop waits for its
    // workers to finish.
    state_->released.notify_all();
    state_->server.stop();
    if (state_->thread.joinable()) state_->thread.join();
}

std::string ContentServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(state_->port); }

void ContentServer::SetFault(const std::string& path, Fault fault, int times) {
    std::lock_guard lock(state_->mutex);
    for (int i = 0; i < times; ++i) state_->faults[path].push_back(fault);
}

void ContentServer::HoldAfter(const std::string& path, size_t bytes) {
    std::lock_guard lock(state_->mutex);
    state_->holds[path] = bytes;
}

void ContentServer::ReleaseHolds() {
    {
        std::lock_guard lock(state_->mutex);
        state_->holdsReleased = true;
    }
    state_->released.notify_all();
}

bool ContentServer::IsHolding(const std::string& path) const {
    std::lock_guard lock(state_->mutex);
    auto it = state_->holding.find(path);
    return it != state_->holding.end() && it->second;
}

std::vector<ContentServer::Request> ContentServer::Requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->requests;
}

std::vector<ContentServer::Request> ContentServer::RequestsOf(const std::string& path) const {
    std::vector<Request> out;
    // Requests takes the lock itself. Locking here as well would deadlock, as the mutex is not
    // recursive.
    for (auto& r : Requests())
        if (r.path == path) out.push_back(r);
    return out;
}

}  // namespace Kovra::Testing
