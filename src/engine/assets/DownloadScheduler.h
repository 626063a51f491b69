#pragma once
// The downloader's work on the content source's loop: at most N files at once, each
// tried at its main address, then, per retry, at the fallback and the main address
// in turn. A file is written to <sha256>.part and resumed from there with a range
// request; it is renamed into place only once its size and SHA-256 match. Events go
// to the main thread through the queue; the byte count is shared as an atomic.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Manifest.h"

namespace Engine::Assets {

class ContentSource;
class MainThreadQueue;

struct DownloadItem {
    ManifestFile file;
    std::string mainUrl;
    std::string fallbackUrl;
    std::filesystem::path partialPath;
    std::filesystem::path finalPath;
};

// Called on the main thread, through the queue.
class DownloadEvents {
public:
    virtual ~DownloadEvents() = default;
    virtual void OnFileStarted(size_t index) = 0;
    virtual void OnFileSucceeded(size_t index) = 0;
    virtual void OnFileFailed(size_t index, const std::string& error) = 0;
    virtual void OnAllDone() = 0;
};

class DownloadScheduler : public std::enable_shared_from_this<DownloadScheduler> {
public:
    struct Settings {
        int maxConcurrent = 10;
        int retries = 3;
        int timeoutSec = 60;
    };
    DownloadScheduler(std::shared_ptr<ContentSource> source, std::shared_ptr<MainThreadQueue> queue,
                      std::weak_ptr<DownloadEvents> events, std::vector<DownloadItem> items, Settings settings,
                      std::function<void()> syncAtEnd);

    // Main thread: the work begins on the loop.
    void Begin();
    // Bytes on disk for the files of this download; may fall when a bad partial file is dropped.
    int64_t BytesOnDisk() const { return bytes_.load(); }

private:
    class FileTransfer;
    friend class FileTransfer;

    void Fill();
    void StartAttempt(size_t index, int attempt);
    void AttemptEnded(size_t index, int attempt, std::string failure);
    void Post(std::function<void(DownloadEvents&)> event);

    std::shared_ptr<ContentSource> source_;
    std::shared_ptr<MainThreadQueue> queue_;
    std::weak_ptr<DownloadEvents> events_;
    std::vector<DownloadItem> items_;
    Settings settings_;
    std::function<void()> syncAtEnd_;
    std::atomic<int64_t> bytes_ = 0;
    size_t next_ = 0;
    size_t ended_ = 0;
    int active_ = 0;
};

}  // namespace Engine::Assets
