#pragma once
// Asynchronous operations of the asset-package system. An operation is made on the
// main thread and ends in phase 1 of a later frame (a load of an asset that is
// already loaded ends inside the call that made it). Completion callbacks run on
// the main thread; one registered after the end runs at once. Routines await
// operations: `co_await op;` resumes once IsDone().
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Assets {

enum class EOperationStatus { None = 0, Processing = 1, Succeed = 2, Failed = 3 };

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;
    virtual ~AsyncOperation() = default;

    EOperationStatus Status() const { return status_; }
    const std::string& Error() const { return error_; }
    bool IsDone() const { return status_ == EOperationStatus::Succeed || status_ == EOperationStatus::Failed; }
    float Progress() const { return IsDone() ? 1.0f : progress_; }

    using Callback = std::function<void(AsyncOperation&)>;
    // Runs once the operation ends; at once when it has already ended.
    void OnCompleted(Callback callback);

    // Used by the package system.
    void SetProcessing() { status_ = EOperationStatus::Processing; }
    void SetProgress(float progress) { progress_ = progress; }
    void Succeed() { Finish(EOperationStatus::Succeed, {}); }
    void Fail(std::string error) { Finish(EOperationStatus::Failed, std::move(error)); }

protected:
    virtual void Finish(EOperationStatus status, std::string error);

private:
    EOperationStatus status_ = EOperationStatus::None;
    std::string error_;
    float progress_ = 0.0f;
    std::vector<Callback> callbacks_;
};

// Package initialisation, manifest update, unload of unused assets.
using OperationRef = std::shared_ptr<AsyncOperation>;

class RequestPackageVersionOperation final : public AsyncOperation {
public:
    // The latest version on the content server; empty unless Succeed.
    const std::string& PackageVersion() const { return version_; }
    void SetPackageVersion(std::string version) { version_ = std::move(version); }

private:
    std::string version_;
};

}  // namespace Engine::Assets
