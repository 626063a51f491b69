/*
 * Fetches one small file into memory by trying a list of addresses one after another. FetchWhole
 * moves the work onto the source's loop, where StartNext begins a transfer and the listener calls
 * collect its status and body. OnFinished then either ends the fetch or notes the reason and
 * starts the next address. The result is handed to the main thread through the queue.
 */
#include "engine/assets/ContentFetch.h"

#include "engine/assets/ContentSource.h"
#include "engine/assets/MainThreadQueue.h"

namespace Engine::Assets {

namespace {

// Small files only; anything larger is not what was asked for.
constexpr size_t kMaxBody = 64u << 20;

// Held by the source while one of its transfers runs, and by the task that starts the first.
class WholeFetch final : public FetchListener, public std::enable_shared_from_this<WholeFetch> {
public:
    WholeFetch(std::shared_ptr<ContentSource> source, std::shared_ptr<MainThreadQueue> queue, std::vector<std::string> urls,
               int timeoutSec, std::function<void(FetchResult)> done)
        : source_(std::move(source)), queue_(std::move(queue)), urls_(std::move(urls)), timeoutSec_(timeoutSec),
          done_(std::move(done)) {}

    void StartNext() {
        // An empty list, or one used up without success, ends here with no body set.
        if (next_ >= urls_.size()) return Finish();
        // Status, body and overflow belong to one address; leftovers from the last one would spoil
        // the next verdict.
        body_.clear();
        status_ = 0;
        overflow_ = false;
        FetchRequest request;
        request.url = urls_[next_++];
        // Both limits get the same value, so a slow but steady transfer is also cut off after
        // timeoutSec.
        request.noProgressTimeoutSec = timeoutSec_;
        request.totalTimeoutSec = timeoutSec_;
        source_->Start(request, shared_from_this());
    }

    bool OnResponse(long status) override {
        status_ = status;
        return status == 200;
    }
    bool OnData(std::span<const uint8_t> bytes) override {
        // Checked before the append, so the buffer stays within 64 << 20 = 67108864 bytes; a body
        // of exactly that size passes.
        if (body_.size() + bytes.size() > kMaxBody) {
            overflow_ = true;
            return false;
        }
        body_.insert(body_.end(), bytes.begin(), bytes.end());
        return true;
    }
    void OnFinished(std::optional<std::string> transportError) override {
        // StartNext has already moved next_ on, so the address just tried is one back.
        const std::string& url = urls_[next_ - 1];
        std::string why;
        // Refusing a status or a body also makes the source report an error, so the more exact
        // reasons are looked at first.
        if (overflow_) why = "the answer is larger than " + std::to_string(kMaxBody) + " bytes";
        else if (status_ != 0 && status_ != 200) why = "HTTP " + std::to_string(status_);
        else if (transportError) why = *transportError;
        if (why.empty()) {
            result_.body = std::move(body_);
            return Finish();
        }
        if (!result_.error.empty()) result_.error += "; ";
        result_.error += url + ": " + why;
        StartNext();
    }

private:
    void Finish() {
        // Once an address has delivered, the failures of those before it are dropped.
        if (result_.body) result_.error.clear();
        else if (result_.error.empty()) result_.error = "no address to fetch from";
        queue_->Post([done = std::move(done_), result = std::move(result_)]() mutable { done(std::move(result)); });
    }

    std::shared_ptr<ContentSource> source_;
    std::shared_ptr<MainThreadQueue> queue_;
    std::vector<std::string> urls_;
    int timeoutSec_;
    std::function<void(FetchResult)> done_;
    std::vector<uint8_t> body_;
    long status_ = 0;
    bool overflow_ = false;
    size_t next_ = 0;
    FetchResult result_;
};

}  // namespace

void FetchWhole(const std::shared_ptr<ContentSource>& source, const std::shared_ptr<MainThreadQueue>& queue,
                std::vector<std::string> urls, int timeoutSec, std::function<void(FetchResult)> done) {
    auto fetch = std::make_shared<WholeFetch>(source, queue, std::move(urls), timeoutSec, std::move(done));
    // Start may be called on the loop only, so even the first transfer is begun from a posted
    // task.
    source->Post([fetch] { fetch->StartNext(); });
}

}  // namespace Engine::Assets
