#pragma once
// Where package content comes from: GET transfers run on the source's own loop.
// HttpContent runs the loop on a worker thread over libcurl; MemoryContent (tests)
// runs it on the main thread, in Pump(), once per frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace Engine::Assets {

struct FetchRequest {
    std::string url;
    // Above 0: asks for the bytes from this offset on (a resumed download).
    uint64_t rangeFrom = 0;
    // No byte for this long ends the transfer; 0 = no limit.
    int noProgressTimeoutSec = 60;
    // Above 0: the whole transfer must end within this many seconds.
    int totalTimeoutSec = 0;
};

// Called on the source's loop, in this order: OnResponse once (when a status line
// came), OnData any number of times, OnFinished once. After a false return the
// transfer stops and OnFinished follows with an error.
class FetchListener {
public:
    virtual ~FetchListener() = default;
    virtual bool OnResponse(long status) = 0;
    virtual bool OnData(std::span<const uint8_t> bytes) = 0;
    // nullopt when the transfer ended cleanly; otherwise the transport's error text.
    virtual void OnFinished(std::optional<std::string> transportError) = 0;
};

using FetchId = uint64_t;

class ContentSource {
public:
    virtual ~ContentSource() = default;

    // Any thread: runs `task` on the loop.
    virtual void Post(std::function<void()> task) = 0;
    // On the loop only. The source holds the listener until OnFinished, Cancel or Stop.
    virtual FetchId Start(const FetchRequest& request, std::shared_ptr<FetchListener> listener) = 0;
    // On the loop only. The listener is not called again.
    virtual void Cancel(FetchId id) = 0;
    // Main thread, phase 1: a source without a thread of its own does its work here.
    virtual void Pump() {}
    // Main thread: ends the loop; no task or listener runs afterwards.
    virtual void Stop() = 0;
};

}  // namespace Engine::Assets
