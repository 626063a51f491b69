#pragma once
// Downloads the active manifest's files that are neither built in nor cached.
// Made by Package::CreateDownloader; nothing moves until BeginDownload(). The
// transfers run on the content source's loop; the callbacks run on the main thread
// in phase 1: the start of a file, the error of a file that failed all its attempts
// (once per file), progress (at most once per frame, byte counts that only grow),
// then the end. The final status is Failed when any file failed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DownloadScheduler.h"
#include "engine/assets/Operation.h"

namespace Engine::Assets {

class ContentSource;
class MainThreadQueue;
class PackageCache;

class Downloader final : public AsyncOperation, public DownloadEvents {
public:
    using StartFileCallback = std::function<void(const std::string& fileName, int64_t sizeBytes)>;
    using ProgressCallback =
        std::function<void(int totalCount, int currentCount, int64_t totalBytes, int64_t currentBytes)>;
    using OverCallback = std::function<void(bool isSucceed)>;
    using ErrorCallback = std::function<void(const std::string& fileName, const std::string& error)>;

    struct Context {
        std::shared_ptr<ContentSource> source;
        std::shared_ptr<MainThreadQueue> queue;
        std::shared_ptr<PackageCache> cache;
        // Free bytes where the cache lives; nullopt when unknown.
        std::function<std::optional<uint64_t>()> freeBytes;
    };
    Downloader(Context context, std::vector<DownloadItem> items, DownloadScheduler::Settings settings);

    int TotalDownloadCount() const { return static_cast<int>(items_.size()); }
    int64_t TotalDownloadBytes() const { return totalBytes_; }
    int CurrentDownloadCount() const { return succeeded_; }
    int64_t CurrentDownloadBytes() const { return reportedBytes_; }

    void SetOnStartDownloadFile(StartFileCallback callback) { onStart_ = std::move(callback); }
    void SetOnDownloadProgress(ProgressCallback callback) { onProgress_ = std::move(callback); }
    void SetOnDownloadOver(OverCallback callback) { onOver_ = std::move(callback); }
    void SetOnDownloadError(ErrorCallback callback) { onError_ = std::move(callback); }

    // Checks free space first: too little fails here, with the error callback naming
    // what is needed and what is free. A second call does nothing.
    void BeginDownload();
    bool HasBegun() const { return begun_; }

    // Phase 1, after the queue is drained: progress and the end.
    void Update();

private:
    void OnFileStarted(size_t index) override;
    void OnFileSucceeded(size_t index) override;
    void OnFileFailed(size_t index, const std::string& error) override;
    void OnAllDone() override;
    template <class F>
    void Call(const F& f);

    Context context_;
    std::vector<DownloadItem> items_;
    DownloadScheduler::Settings settings_;
    std::shared_ptr<DownloadScheduler> scheduler_;
    StartFileCallback onStart_;
    ProgressCallback onProgress_;
    OverCallback onOver_;
    ErrorCallback onError_;
    int64_t totalBytes_ = 0;
    int64_t reportedBytes_ = 0;
    int succeeded_ = 0;
    int reportedCount_ = 0;
    std::vector<std::string> failures_;
    bool begun_ = false;
    bool allDone_ = false;
};

}  // namespace Engine::Assets
