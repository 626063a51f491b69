#pragma once
// Content from HTTP servers: one worker thread runs a libcurl multi loop, so a
// transfer that ends is followed at once by the next one its listener starts.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/assets/ContentSource.h"

namespace Engine::Assets {

class HttpContent final : public ContentSource {
public:
    HttpContent();
    ~HttpContent() override;

    void Post(std::function<void()> task) override;
    FetchId Start(const FetchRequest& request, std::shared_ptr<FetchListener> listener) override;
    void Cancel(FetchId id) override;
    void Stop() override;

private:
    struct Transfer;
    void Loop();
    void RunTasks();
    void Collect();

    void* multi_ = nullptr;
    std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
    std::map<FetchId, std::unique_ptr<Transfer>> transfers_;
    FetchId nextId_ = 1;
    std::atomic<bool> stopping_ = false;
    std::thread worker_;
};

}  // namespace Engine::Assets
