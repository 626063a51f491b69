#pragma once
// Free space on the volume that holds a path, checked before large downloads.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace Engine {

class DiskSpace {
public:
    virtual ~DiskSpace() = default;
    // Bytes an unprivileged writer may still use; nullopt when unknown.
    virtual std::optional<uint64_t> FreeBytes(const std::filesystem::path& path) const = 0;
};

// statvfs of the path, or of its nearest existing parent when it does not exist yet
// (a cache folder is often measured before it is made).
class SystemDiskSpace final : public DiskSpace {
public:
    std::optional<uint64_t> FreeBytes(const std::filesystem::path& path) const override;
};

class FakeDiskSpace final : public DiskSpace {
public:
    explicit FakeDiskSpace(std::optional<uint64_t> freeBytes = UINT64_MAX) : freeBytes_(freeBytes) {}
    std::optional<uint64_t> FreeBytes(const std::filesystem::path&) const override { return freeBytes_; }
    void SetFreeBytes(std::optional<uint64_t> freeBytes) { freeBytes_ = freeBytes; }

private:
    std::optional<uint64_t> freeBytes_;
};

}  // namespace Engine
