#include "engine/assets/PackageSystem.h"

#include "engine/Errors.h"
#include "engine/Runtime.h"
#include "engine/assets/HttpContent.h"
#include "engine/assets/MainThreadQueue.h"

namespace Engine::Assets {

PackageSystem::PackageSystem(Runtime& runtime)
    : RuntimeService(runtime), diskSpace_(std::make_shared<SystemDiskSpace>()), queue_(std::make_shared<MainThreadQueue>()) {}

PackageSystem::~PackageSystem() { OnShutdown(); }

PackageSystem& PackageSystem::Current() { return Runtime::Current().Service<PackageSystem>(); }

void PackageSystem::Initialize(LogCallback log) {
    if (log) log_ = std::move(log);
    initialized_ = true;
}

Package& PackageSystem::CreatePackage(const std::string& name) {
    if (TryGetPackage(name)) throw PackageError("package \"" + name + "\" already exists");
    packages_.push_back(std::make_unique<Package>(*this, name));
    return *packages_.back();
}

Package* PackageSystem::TryGetPackage(std::string_view name) const {
    for (const auto& p : packages_)
        if (p->Name() == name) return p.get();
    return nullptr;
}

std::shared_ptr<ContentSource> PackageSystem::Content() {
    if (!content_) content_ = std::make_shared<HttpContent>();
    return content_;
}

std::optional<uint64_t> PackageSystem::FreeBytes(const std::filesystem::path& path) const {
    return diskSpace_ ? diskSpace_->FreeBytes(path) : std::nullopt;
}

void PackageSystem::Log(LogLevel level, const std::string& text) const {
    if (log_) log_(level, text);
    else GetRuntime().Log().Write(level, text);
}

OperationRef PackageSystem::UnloadEngineUnusedAssets() {
    auto op = std::make_shared<AsyncOperation>();
    op->SetProcessing();
    ++engineUnloads_;
    engineUnloadsDue_.push_back(op);
    return op;
}

void PackageSystem::OnExternalInput() {
    if (content_) content_->Pump();
    queue_->Drain();
    for (auto& package : packages_) package->Tick();
    auto due = std::move(engineUnloadsDue_);
    engineUnloadsDue_.clear();
    for (auto& op : due) op->Succeed();
}

void PackageSystem::OnShutdown() {
    queue_->Close();
    if (content_) content_->Stop();
}

}  // namespace Engine::Assets
