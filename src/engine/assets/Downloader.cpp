/*
 * Turns the transfers of a scheduler into one operation that the main thread can poll. The
 * scheduler's events add to counters and a list of failures, and Update() reads these once per
 * call to report progress and, when allDone_ is set, the end. The state is plain, with no lock,
 * because the events arrive through the main thread's queue, which is drained before Update().
 * User callbacks all go through Call().
 */
#include "engine/assets/Downloader.h"

#include <algorithm>
#include <exception>

#include "engine/EngineLog.h"
#include "engine/assets/PackageCache.h"

namespace Engine::Assets {

Downloader::Downloader(Context context, std::vector<DownloadItem> items, DownloadScheduler::Settings settings)
    : context_(std::move(context)), items_(std::move(items)), settings_(settings) {
    for (const auto& item : items_) totalBytes_ += static_cast<int64_t>(item.file.size);
}

template <class F>
void Downloader::Call(const F& f) {
    // A failing callback must not stop the download's bookkeeping.
    try {
        f();
    } catch (const std::exception& e) {
        EngineLog::Exception(e);
    }
}

void Downloader::BeginDownload() {
    if (begun_ || IsDone()) return;
    begun_ = true;
    SetProcessing();
    if (items_.empty()) {
        allDone_ = true;
        return;
    }
    // A partial file already holds part of its bytes, so just the rest is needed: 100 bytes with
    // 30 on disk need 70. The min() keeps an overlong partial file at 0 instead of wrapping the
    // unsigned difference.
    uint64_t needed = 0;
    for (const auto& item : items_) needed += item.file.size - std::min(item.file.size, context_.cache->PartialSize(item.file));
    const auto free = context_.freeBytes ? context_.freeBytes() : std::nullopt;
    if (free && *free < needed) {
        const std::string error = "not enough free disk space: " + std::to_string(needed) + " bytes needed, " +
                                  std::to_string(*free) + " bytes free";
        if (onError_) Call([&] { onError_("", error); });
        if (onOver_) Call([&] { onOver_(false); });
        Fail(error);
        return;
    }
    auto cache = context_.cache;
    // The scheduler takes the downloader as a weak pointer, so the two don't keep each other
    // alive. shared_from_this() requires that a shared_ptr already owns this object.
    scheduler_ = std::make_shared<DownloadScheduler>(
        context_.source, context_.queue, std::static_pointer_cast<Downloader>(shared_from_this()), items_, settings_,
        [cache] { cache->Sync(); });
    scheduler_->Begin();
}

void Downloader::OnFileStarted(size_t index) {
    const auto& file = items_[index].file;
    if (onStart_) Call([&] { onStart_(file.name, static_cast<int64_t>(file.size)); });
}

void Downloader::OnFileSucceeded(size_t index) {
    ++succeeded_;
    context_.cache->MarkVerified(items_[index].file.sha256);
}

void Downloader::OnFileFailed(size_t index, const std::string& error) {
    const auto& name = items_[index].file.name;
    failures_.push_back(name + ": " + error);
    if (onError_) Call([&] { onError_(name, error); });
}

void Downloader::OnAllDone() { allDone_ = true; }

void Downloader::Update() {
    if (!begun_ || IsDone()) return;
    const int64_t onDisk = scheduler_ ? scheduler_->BytesOnDisk() : 0;
    // The lower bound is the last report, so a dropped partial file doesn't move progress back:
    // 700 reported and 400 now on disk still gives 700.
    const int64_t bytes = std::clamp(onDisk, reportedBytes_, totalBytes_);
    if (bytes != reportedBytes_ || succeeded_ != reportedCount_) {
        reportedBytes_ = bytes;
        reportedCount_ = succeeded_;
        if (onProgress_)
            Call([&] { onProgress_(TotalDownloadCount(), succeeded_, totalBytes_, reportedBytes_); });
    }
    if (!allDone_) return;
    const bool ok = failures_.empty();
    // The over callback runs before Succeed() or Fail() is called, and after the last progress
    // report.
    if (onOver_) Call([&] { onOver_(ok); });
    if (ok) {
        Succeed();
        return;
    }
    std::string error = std::to_string(failures_.size()) + " of " + std::to_string(items_.size()) + " files failed: ";
    for (size_t i = 0; i < failures_.size(); ++i) error += (i ? "; " : "") + failures_[i];
    Fail(error);
}

}  // namespace Engine::Assets
