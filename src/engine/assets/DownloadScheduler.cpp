/*
 * Downloads a list of files with a limited number at a time, resuming partial files and moving
 * each into place once its size and SHA-256 match. Begin posts Fill to the source's loop, Fill
 * starts attempts, and each attempt is a FileTransfer that reports back through AttemptEnded,
 * which retries or frees the slot and calls Fill again. The counters next_, active_ and ended_ are
 * changed on that loop without a lock. Events travel the other way, through the queue to the main
 * thread.
 */
#include "engine/assets/DownloadScheduler.h"

#include <cstdio>
#include <system_error>
#include <vector>

#include "engine/assets/ContentHash.h"
#include "engine/assets/ContentSource.h"
#include "engine/assets/MainThreadQueue.h"

namespace Engine::Assets {

namespace fs = std::filesystem;

// One attempt at one file.
class DownloadScheduler::FileTransfer final : public FetchListener {
public:
    FileTransfer(std::shared_ptr<DownloadScheduler> owner, size_t index, int attempt)
        : owner_(std::move(owner)), index_(index), attempt_(attempt), item_(owner_->items_[index]) {}
    ~FileTransfer() override { Close(); }

    // Opens the partial file and hashes what it already holds. False: nothing to resume from.
    void Open() {
        std::error_code ec;
        uint64_t existing = fs::file_size(item_.partialPath, ec);
        if (ec) existing = 0;
        // A partial file longer than the listed size cannot be the start of the right file, so it
        // is not resumed.
        if (existing > item_.file.size) {
            fs::remove(item_.partialPath, ec);
            existing = 0;
        }
        if (existing > 0) {
            if (std::FILE* in = std::fopen(item_.partialPath.c_str(), "rb")) {
                std::vector<uint8_t> buffer(1 << 16);
                uint64_t read = 0;
                size_t n = 0;
                // The digest has to cover the whole file, so the bytes kept from an earlier
                // attempt go through the hash before new ones are added.
                while (read < existing && (n = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) {
                    hash_.Update({buffer.data(), n});
                    read += n;
                }
                std::fclose(in);
                // After a short read the hash no longer matches what is on disk, so both start
                // again from zero.
                if (read != existing) existing = 0, hash_.Reset();
            } else {
                existing = 0;
            }
        }
        onDisk_ = existing;
        rangeFrom_ = existing;
        Count(static_cast<int64_t>(existing));
        // Appending keeps the bytes just hashed; "wb" empties whatever could not be used.
        out_ = std::fopen(item_.partialPath.c_str(), existing > 0 ? "ab" : "wb");
        if (!out_) failure_ = "cannot write " + item_.partialPath.string();
    }

    uint64_t RangeFrom() const { return rangeFrom_; }
    // An empty file is complete as soon as it is opened (0 == 0), so no request is made for it.
    bool Complete() const { return out_ && onDisk_ == item_.file.size; }
    bool OpenFailed() const { return !out_; }

    bool OnResponse(long status) override {
        status_ = status;
        // A 206 is taken only as the answer to a range request; without one it falls through and
        // fails as "HTTP 206".
        if (status == 206 && rangeFrom_ > 0) return true;
        if (status == 200) {
            // The server sent the whole file: what was on disk is dropped.
            if (onDisk_ > 0) Restart();
            // Restart may fail to reopen the file; stopping here keeps OnData from writing to a
            // null stream.
            return out_ != nullptr;
        }
        failure_ = "HTTP " + std::to_string(status);
        return false;
    }

    bool OnData(std::span<const uint8_t> bytes) override {
        // Checked before writing: with 90 of 100 bytes on disk, a block of 11 is refused whole.
        // The partial file is then discarded, since resuming it could not be trusted to give the
        // listed content.
        if (onDisk_ + bytes.size() > item_.file.size) {
            failure_ = "the server sent more than the " + std::to_string(item_.file.size) + " bytes the manifest lists";
            discard_ = true;
            return false;
        }
        if (std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size()) {
            failure_ = "cannot write " + item_.partialPath.string();
            return false;
        }
        hash_.Update(bytes);
        onDisk_ += bytes.size();
        Count(static_cast<int64_t>(bytes.size()));
        return true;
    }

    void OnFinished(std::optional<std::string> transportError) override {
        // The first reason is kept, because a false return from OnResponse or OnData also arrives
        // here as a transport error.
        if (failure_.empty() && transportError) failure_ = *transportError;
        if (failure_.empty() && status_ == 0 && rangeFrom_ < item_.file.size) failure_ = "no answer";
        Finish();
    }

    // Ends the attempt: verifies and moves the file into place, or reports why not.
    void Finish() {
        // Closing flushes buffered bytes, so a full disk may show up only now; it must come before
        // the checks and the rename.
        const bool closed = Close();
        if (failure_.empty() && !closed) failure_ = "cannot write " + item_.partialPath.string();
        // A body that is too short leaves discard_ unset, so the partial file stays and the next
        // attempt resumes from it.
        if (failure_.empty() && onDisk_ != item_.file.size)
            failure_ = "the body ended after " + std::to_string(onDisk_) + " of " + std::to_string(item_.file.size) + " bytes";
        // Resuming cannot mend wrong content, so a mismatch discards the file and the next attempt
        // starts from nothing.
        if (failure_.empty() && hash_.FinishHex() != item_.file.sha256) {
            failure_ = "the content does not match its SHA-256";
            discard_ = true;
        }
        std::error_code ec;
        if (failure_.empty()) {
            // The final path receives the file after all checks have passed. If the move fails,
            // the whole partial file remains, and a retry finds it complete and goes straight to
            // verifying and moving it.
            fs::rename(item_.partialPath, item_.finalPath, ec);
            if (ec) failure_ = "cannot move " + item_.partialPath.string() + " into place";
        }
        if (discard_) {
            fs::remove(item_.partialPath, ec);
            Count(-static_cast<int64_t>(onDisk_));
            onDisk_ = 0;
        }
        // The local pointer keeps the scheduler alive through the call, whatever becomes of this
        // transfer meanwhile.
        auto owner = owner_;
        owner->AttemptEnded(index_, attempt_, std::move(failure_));
    }

private:
    void Restart() {
        Close();
        hash_.Reset();
        Count(-static_cast<int64_t>(onDisk_));
        onDisk_ = 0;
        rangeFrom_ = 0;
        out_ = std::fopen(item_.partialPath.c_str(), "wb");
        if (!out_) failure_ = "cannot write " + item_.partialPath.string();
    }
    bool Close() {
        // With nothing open this counts as success, so Finish, Restart and the destructor can each
        // call it without closing twice.
        if (!out_) return true;
        const bool ok = std::fclose(out_) == 0;
        out_ = nullptr;
        return ok;
    }
    void Count(int64_t delta) { owner_->bytes_ += delta; }

    // Must stay declared before item_, which is bound through it to an element of the scheduler's
    // items_; holding the scheduler also keeps that reference valid.
    std::shared_ptr<DownloadScheduler> owner_;
    size_t index_;
    int attempt_;
    const DownloadItem& item_;
    Sha256 hash_;
    std::FILE* out_ = nullptr;
    uint64_t onDisk_ = 0;
    uint64_t rangeFrom_ = 0;
    long status_ = 0;
    std::string failure_;
    bool discard_ = false;
};

DownloadScheduler::DownloadScheduler(std::shared_ptr<ContentSource> source, std::shared_ptr<MainThreadQueue> queue,
                                     std::weak_ptr<DownloadEvents> events, std::vector<DownloadItem> items,
                                     Settings settings, std::function<void()> syncAtEnd)
    : source_(std::move(source)), queue_(std::move(queue)), events_(std::move(events)), items_(std::move(items)),
      settings_(settings), syncAtEnd_(std::move(syncAtEnd)) {
    // With a limit of 0 Fill would start nothing and the end would not be reached.
    if (settings_.maxConcurrent < 1) settings_.maxConcurrent = 1;
    if (settings_.retries < 0) settings_.retries = 0;
}

void DownloadScheduler::Begin() {
    auto self = shared_from_this();
    source_->Post([self] { self->Fill(); });
}

void DownloadScheduler::Post(std::function<void(DownloadEvents&)> event) {
    // The weak pointer is locked when the event runs, so events for a receiver that is gone by
    // then are dropped.
    queue_->Post([events = events_, event = std::move(event)] {
        if (auto e = events.lock()) event(*e);
    });
}

void DownloadScheduler::Fill() {
    while (active_ < settings_.maxConcurrent && next_ < items_.size()) {
        // Both counters move before StartAttempt, because an attempt can end inside that call and
        // re-enter Fill through AttemptEnded.
        const size_t index = next_++;
        ++active_;
        Post([index](DownloadEvents& e) { e.OnFileStarted(index); });
        StartAttempt(index, 0);
    }
    // Because Fill can nest, an outer call may get here after an inner one has announced the end;
    // with 3 files ended_ then stands at 4 and no longer matches. An empty list matches at once, 0
    // == 0.
    if (ended_ == items_.size()) {
        ++ended_;  // once
        if (syncAtEnd_) syncAtEnd_();
        Post([](DownloadEvents& e) { e.OnAllDone(); });
    }
}

void DownloadScheduler::StartAttempt(size_t index, int attempt) {
    auto transfer = std::make_shared<FileTransfer>(shared_from_this(), index, attempt);
    transfer->Open();
    // A partial file that is already whole, or one that cannot be written, ends the attempt here.
    if (transfer->Complete() || transfer->OpenFailed()) return transfer->Finish();
    const DownloadItem& item = items_[index];
    // Attempts 0, 2, 4 use the main address and 1, 3, 5 the fallback; without a fallback they all
    // use the main one.
    const bool fallback = attempt % 2 == 1 && !item.fallbackUrl.empty();
    FetchRequest request;
    request.url = fallback ? item.fallbackUrl : item.mainUrl;
    request.rangeFrom = transfer->RangeFrom();
    request.noProgressTimeoutSec = settings_.timeoutSec;
    source_->Start(request, std::move(transfer));
}

void DownloadScheduler::AttemptEnded(size_t index, int attempt, std::string failure) {
    // A retry keeps its slot, so active_ is left alone. With retries = 2, attempts 0, 1 and 2 run,
    // and the last failure is reported with "(3 attempts)".
    if (!failure.empty() && attempt < settings_.retries) return StartAttempt(index, attempt + 1);
    --active_;
    ++ended_;
    if (failure.empty()) {
        Post([index](DownloadEvents& e) { e.OnFileSucceeded(index); });
    } else {
        std::string error = failure + " (" + std::to_string(attempt + 1) + (attempt == 0 ? " attempt)" : " attempts)");
        Post([index, error = std::move(error)](DownloadEvents& e) { e.OnFileFailed(index, error); });
    }
    // The freed slot goes to the next waiting file, or, after the last one, this call announces
    // the end.
    Fill();
}

}  // namespace Engine::Assets
