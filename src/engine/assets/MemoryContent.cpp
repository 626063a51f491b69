/*
 * Plays a content server from a map in memory, with planned faults per address. Start() merely
 * records the request and picks its fault; nothing reaches a listener until Pump(), which runs the
 * posted tasks and then answers the transfers that are due. There are no locks here, so the calls
 * have to come from one thread or be ordered by the caller.
 */
#include "engine/assets/MemoryContent.h"

#include <algorithm>

namespace Engine::Assets {

void MemoryContent::Put(const std::string& url, std::vector<uint8_t> bytes) { content_[url] = std::move(bytes); }
void MemoryContent::Put(const std::string& url, const std::string& text) {
    content_[url] = std::vector<uint8_t>(text.begin(), text.end());
}
void MemoryContent::Remove(const std::string& url) { content_.erase(url); }
void MemoryContent::SetFaults(const std::string& url, std::vector<Fault> faults) { faults_[url] = std::move(faults); }

int MemoryContent::RequestCount(const std::string& url) const {
    return static_cast<int>(std::count_if(requests_.begin(), requests_.end(), [&](const Request& r) { return r.url == url; }));
}

void MemoryContent::Post(std::function<void()> task) {
    if (!stopped_) tasks_.push_back(std::move(task));
}

FetchId MemoryContent::Start(const FetchRequest& request, std::shared_ptr<FetchListener> listener) {
    // Counts requests per full address, and the count picks the fault. With the faults {Reset,
    // None, NotFound} the first and third requests fail and the fourth, past the end of the list,
    // is answered normally.
    const int attempt = attempts_[request.url]++;
    Fault fault = Fault::None;
    if (auto it = faults_.find(request.url); it != faults_.end() && attempt < static_cast<int>(it->second.size()))
        fault = it->second[static_cast<size_t>(attempt)];
    requests_.push_back({request.url, request.rangeFrom});
    const FetchId id = nextId_++;
    active_.push_back({id, request, std::move(listener), fault, latencyFrames_});
    return id;
}

void MemoryContent::Cancel(FetchId id) {
    std::erase_if(active_, [&](const Transfer& t) { return t.id == id; });
}

void MemoryContent::Pump() {
    // Reads the live queue, so tasks posted by a task still run in this pump.
    while (!tasks_.empty() && !stopped_) {
        auto task = std::move(tasks_.front());
        tasks_.pop_front();
        task();
    }
    // Transfers started while answering wait for a later pump.
    std::vector<FetchId> due;
    // Ids are gathered first because listeners may change active_ while being answered. A latency
    // of 0 or 1 is due at the first pump, 3 at the third.
    for (auto& t : active_)
        if (--t.framesLeft <= 0) due.push_back(t.id);
    for (FetchId id : due) {
        auto it = std::find_if(active_.begin(), active_.end(), [&](const Transfer& t) { return t.id == id; });
        if (it == active_.end() || stopped_) continue;  // cancelled meanwhile
        // Copied and erased before the answer, so a listener can start or cancel transfers without
        // touching the one being delivered.
        const Transfer t = *it;
        active_.erase(it);
        Deliver(t);
    }
}

void MemoryContent::Deliver(const Transfer& t) {
    FetchListener& l = *t.listener;
    const std::string error = Answer(t);
    if (error.empty()) l.OnFinished(std::nullopt);
    else l.OnFinished(error);
}

// Returns the transfer's error, or an empty string when it completed. Statuses such as 404 and 500
// count as completed, as they do with a real server.
std::string MemoryContent::Answer(const Transfer& t) {
    static const std::string stopped = "stopped by the listener";
    FetchListener& l = *t.listener;
    // Like a file server, the query part does not name the content.
    auto found = content_.find(t.request.url.substr(0, t.request.url.find('?')));
    if (t.fault == Fault::NotFound || (found == content_.end() && t.fault == Fault::None))
        return l.OnResponse(404) ? std::string() : stopped;
    if (t.fault == Fault::ServerError) return l.OnResponse(500) ? std::string() : stopped;
    if (t.fault == Fault::NoProgress) return "no data for " + std::to_string(t.request.noProgressTimeoutSec) + " s";
    if (found == content_.end()) return "connection refused";

    std::vector<uint8_t> body = found->second;
    const bool ranged = t.request.rangeFrom > 0 && t.fault != Fault::IgnoreRange;
    if (ranged) {
        // An offset equal to the size is refused too: 100 bytes asked from byte 100 have nothing
        // left to send.
        if (t.request.rangeFrom >= body.size()) return l.OnResponse(416) ? std::string() : stopped;
        body.erase(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(t.request.rangeFrom));
    }
    // Changes each byte but not the length, so a size check passes and just a digest can tell.
    if (t.fault == Fault::WrongBytes)
        for (auto& b : body) b = static_cast<uint8_t>(b ^ 0x5a);
    if (!l.OnResponse(ranged ? 206 : 200)) return stopped;
    // Half of what remains after the range is sent: 100 bytes from offset 40 leave 60, so 30
    // arrive. Reset then reports an error, while Truncated ends as if complete.
    const bool cut = t.fault == Fault::Reset || t.fault == Fault::Truncated;
    const size_t length = cut ? body.size() / 2 : body.size();
    if (length > 0 && !l.OnData({body.data(), length})) return stopped;
    if (t.fault == Fault::Reset) return "connection reset by peer";
    return {};
}

// Open transfers are dropped without OnFinished(). When a listener calls this during a pump,
// stopped_ makes the pump pass over the rest.
void MemoryContent::Stop() {
    stopped_ = true;
    tasks_.clear();
    active_.clear();
}

}  // namespace Engine::Assets
