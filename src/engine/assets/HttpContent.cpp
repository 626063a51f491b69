/*
 * Runs HTTP transfers on one worker thread that owns the libcurl handles while it lives. Other
 * threads hand it work through Post(), which fills a list under the mutex and wakes the loop. Each
 * round runs the posted tasks, lets libcurl move data, then reports the finished transfers to
 * their listeners. Stop() ends the thread first and frees the handles afterwards.
 */
#include "engine/assets/HttpContent.h"

#include <curl/curl.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace Engine::Assets {

// One request and its libcurl handle. libcurl keeps raw pointers to this object and to errorText,
// so it must stay at one address until the handle is cleaned up; the unique_ptr in the map sees to
// that.
struct HttpContent::Transfer {
    FetchId id = 0;
    CURL* easy = nullptr;
    std::shared_ptr<FetchListener> listener;
    std::string range;
    char errorText[CURL_ERROR_SIZE] = {};
    bool responded = false;
    bool stoppedByListener = false;

    // Passes the status to the listener once, at the first body bytes or at the end when there
    // were none. Later calls just repeat whether the listener still wants the transfer.
    bool Respond() {
        if (responded) return !stoppedByListener;
        responded = true;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (!listener->OnResponse(status)) stoppedByListener = true;
        return !stoppedByListener;
    }

    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t length = size * count;
        // A return value other than the length makes libcurl abort the transfer with a write
        // error; the flag lets Collect() tell this from a real failure.
        if (!t->Respond()) return 0;
        if (!t->listener->OnData({reinterpret_cast<const uint8_t*>(data), length})) {
            t->stoppedByListener = true;
            return 0;
        }
        return length;
    }
};

HttpContent::HttpContent() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("libcurl multi handle could not be made");
    // Started last, since Loop() uses multi_ at once.
    worker_ = std::thread([this] { Loop(); });
}

HttpContent::~HttpContent() { Stop(); }

// A second call finds no joinable thread and returns, so the destructor may follow an explicit
// Stop(). The wakeup cuts short a poll that could last a second. Transfers still open are dropped
// without OnFinished().
void HttpContent::Stop() {
    if (!worker_.joinable()) return;
    stopping_ = true;
    curl_multi_wakeup(multi_);
    worker_.join();
    for (auto& [id, t] : transfers_) {
        curl_multi_remove_handle(multi_, t->easy);
        curl_easy_cleanup(t->easy);
    }
    transfers_.clear();
    {
        std::lock_guard lock(mutex_);
        tasks_.clear();
    }
    curl_multi_cleanup(multi_);
    multi_ = nullptr;
}

void HttpContent::Post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        tasks_.push_back(std::move(task));
    }
    curl_multi_wakeup(multi_);
}

// Neither this nor Cancel() takes a lock on transfers_, so both belong on the worker thread, in a
// posted task or in OnFinished(). libcurl refuses to add a handle from inside its own write
// callback.
FetchId HttpContent::Start(const FetchRequest& request, std::shared_ptr<FetchListener> listener) {
    auto t = std::make_unique<Transfer>();
    t->id = nextId_++;
    t->listener = std::move(listener);
    t->easy = curl_easy_init();
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    // Keeps libcurl from using signals, which don't mix with threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, 256L * 1024);
    // Content servers may redirect; only to other web addresses, and not forever.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // An offset of 500 asks for "500-", from byte 500 to the end; 0 sends no range at all.
    if (request.rangeFrom > 0) {
        t->range = std::to_string(request.rangeFrom) + "-";
        curl_easy_setopt(e, CURLOPT_RANGE, t->range.c_str());
    }
    // Gives up when less than one byte per second arrives over this many seconds, so a large file
    // on a slow line may go on as long as it moves.
    if (request.noProgressTimeoutSec > 0) {
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.noProgressTimeoutSec));
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.noProgressTimeoutSec));
    }
    if (request.totalTimeoutSec > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT, static_cast<long>(request.totalTimeoutSec));
    curl_multi_add_handle(multi_, e);
    const FetchId id = t->id;
    transfers_[id] = std::move(t);
    return id;
}

void HttpContent::Cancel(FetchId id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    curl_multi_remove_handle(multi_, it->second->easy);
    curl_easy_cleanup(it->second->easy);
    transfers_.erase(it);
}

// Tasks run outside the lock, so a task may call Post() itself; what it posts waits for the next
// round.
void HttpContent::RunTasks() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(mutex_);
        tasks.swap(tasks_);
    }
    for (auto& task : tasks)
        if (!stopping_) task();
}

void HttpContent::Collect() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        const CURLcode result = msg->data.result;
        Transfer* found = nullptr;
        for (auto& [id, t] : transfers_)
            if (t->easy == easy) found = t.get();
        if (!found) continue;
        // Taken out of the map before the listener hears of it, so OnFinished() can start
        // transfers, and a Cancel() with this id finds nothing. The result was copied earlier
        // because msg is no longer valid once the handle is removed.
        std::unique_ptr<Transfer> t = std::move(transfers_[found->id]);
        transfers_.erase(found->id);
        curl_multi_remove_handle(multi_, easy);
        std::optional<std::string> error;
        // An HTTP error such as 404 also lands here, as libcurl counts it as a completed transfer;
        // the listener judges it by the status.
        if (result == CURLE_OK) {
            t->Respond();  // a body-less answer still has a status
            if (t->stoppedByListener) error = "stopped by the listener";
        } else if (t->stoppedByListener) {
            error = "stopped by the listener";
        } else {
            error = t->errorText[0] ? std::string(t->errorText) : std::string(curl_easy_strerror(result));
        }
        curl_easy_cleanup(easy);
        // May start the next transfer at once.
        t->listener->OnFinished(std::move(error));
    }
}

void HttpContent::Loop() {
    while (!stopping_) {
        RunTasks();
        int running = 0;
        curl_multi_perform(multi_, &running);
        Collect();
        if (stopping_) break;
        {
            // Collect() or another thread may have posted since RunTasks(), so the loop goes round
            // again instead of sleeping on waiting work.
            std::lock_guard lock(mutex_);
            if (!tasks_.empty()) continue;
        }
        curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
}

}  // namespace Engine::Assets
