/*
 * Finds the nearest existing ancestor of a path and asks its file system how much room is left.
 */
#include "engine/DiskSpace.h"

#include <sys/statvfs.h>

#include <system_error>

namespace Engine {

std::optional<uint64_t> SystemDiskSpace::FreeBytes(const std::filesystem::path& path) const {
    std::error_code error;
    // A relative path such as "cache" would run out of parents before reaching a real folder.
    std::filesystem::path probe = std::filesystem::absolute(path, error);
    if (error) return std::nullopt;
    while (!std::filesystem::exists(probe, error)) {
        // The root is its own parent, so without this stop the loop could run forever.
        if (!probe.has_relative_path()) return std::nullopt;
        probe = probe.parent_path();
    }
    struct statvfs stats {};
    if (statvfs(probe.c_str(), &stats) != 0) return std::nullopt;
    return static_cast<uint64_t>(stats.f_bavail) * static_cast<uint64_t>(stats.f_frsize);
}

}  // namespace Engine
