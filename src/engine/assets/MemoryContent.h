#pragma once
// Content held in memory, for tests: a map from address to bytes, faults scripted
// per address and attempt, and a latency in frames. Its loop runs in Pump().
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ContentSource.h"

namespace Engine::Assets {

class MemoryContent final : public ContentSource {
public:
    enum class Fault {
        None,
        NotFound,      // 404
        ServerError,   // 500
        Reset,         // half the body, then the connection drops
        Truncated,     // half the body, then a clean end
        WrongBytes,    // the right length, other bytes
        IgnoreRange,   // answers 200 with the whole body to a range request
        NoProgress,    // nothing arrives until the no-progress time-out
    };
    struct Request {
        std::string url;
        uint64_t rangeFrom = 0;
    };

    void Put(const std::string& url, std::vector<uint8_t> bytes);
    void Put(const std::string& url, const std::string& text);
    void Remove(const std::string& url);
    // Attempt n (counted from 0 over the whole life of the source) of `url` meets
    // faults[n]; later attempts are served normally.
    void SetFaults(const std::string& url, std::vector<Fault> faults);
    // Frames between a transfer's start and its answer (default 1).
    void SetLatencyFrames(int frames) { latencyFrames_ = frames; }
    const std::vector<Request>& Requests() const { return requests_; }
    int RequestCount(const std::string& url) const;
    size_t ActiveCount() const { return active_.size(); }

    void Post(std::function<void()> task) override;
    FetchId Start(const FetchRequest& request, std::shared_ptr<FetchListener> listener) override;
    void Cancel(FetchId id) override;
    void Pump() override;
    void Stop() override;

private:
    struct Transfer {
        FetchId id;
        FetchRequest request;
        std::shared_ptr<FetchListener> listener;
        Fault fault;
        int framesLeft;
    };
    void Deliver(const Transfer& t);
    // Plays the answer to the listener; the error to finish with, empty for a clean end.
    std::string Answer(const Transfer& t);

    std::map<std::string, std::vector<uint8_t>> content_;
    std::map<std::string, std::vector<Fault>> faults_;
    std::map<std::string, int> attempts_;
    std::vector<Request> requests_;
    std::deque<std::function<void()>> tasks_;
    std::vector<Transfer> active_;
    FetchId nextId_ = 1;
    int latencyFrames_ = 1;
    bool stopped_ = false;
};

}  // namespace Engine::Assets
