#pragma once
// Work handed to the main thread from workers (transfer results, downloader events,
// releases of dropped asset references). Drained in phase 1 by the package system.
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
        std::lock_guard lock(mutex_);
        if (!closed_) tasks_.push_back(std::move(task));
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
    std::vector<std::function<void()>> tasks_;
    bool closed_ = false;
};

}  // namespace Engine::Assets
