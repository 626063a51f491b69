#pragma once
// Work handed to the main thread from workers (transfer results, downloader events,
// releases of dropped asset references). Drained in phase 1 by the package system.
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/EngineLog.h"

namespace Engine::Assets {

class MainThreadQueue {
public:
    MainThreadQueue() : mainThread_(std::this_thread::get_id()) {}

    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

    // Any thread. Dropped once the queue is closed.
    void Post(std::function<void()> task) {
        {
            std::lock_guard lock(mutex_);
            if (closed_) return;
            tasks_.push_back(std::move(task));
        }
        posted_.notify_all();
    }
    // Main thread: blocks until something is waiting to be drained, at most `limit`.
    // For programs that tick faster than real work arrives (tests over real sockets).
    bool WaitForPost(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        return posted_.wait_for(lock, limit, [&] { return !tasks_.empty() || closed_; });
    }
    // Main thread: runs what was posted before the call; later posts wait for the next drain.
    void Drain() {
        std::vector<std::function<void()>> tasks;
        {
            std::lock_guard lock(mutex_);
            tasks.swap(tasks_);
        }
        for (auto& task : tasks) {
            try {
                task();
            } catch (const std::exception& e) {
                EngineLog::Exception(e);
            }
        }
    }
    void Close() {
        std::vector<std::function<void()>> dropped;
        std::lock_guard lock(mutex_);
        closed_ = true;
        dropped.swap(tasks_);
    }

private:
    const std::thread::id mainThread_;
    std::mutex mutex_;
    std::condition_variable posted_;
    std::vector<std::function<void()>> tasks_;
    bool closed_ = false;
};

}  // namespace Engine::Assets
