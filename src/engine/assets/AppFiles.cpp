/*
 * Looks up and reads raw files below one root folder; until Initialize has set that root, lookups
 * report the file as absent.
 */
#include "engine/assets/AppFiles.h"

#include "engine/Runtime.h"
#include "engine/assets/PackageCache.h"
#include "engine/assets/SimulatedManifest.h"

namespace Engine::Assets {

AppFiles& AppFiles::Current() { return Runtime::Current().Service<AppFiles>(); }

void AppFiles::Initialize(std::optional<std::filesystem::path> root) {
    if (root_) return;
    root_ = root ? std::move(*root) : GetRuntime().AppDir() / "raw";
}

bool AppFiles::Exists(std::string_view path) const {
    if (!root_ || !IsSafeRelativePath(path)) return false;
    // With an error_code a failed query does not throw; it counts as no such file.
    std::error_code ec;
    return std::filesystem::is_regular_file(*root_ / path, ec);
}

std::optional<std::vector<uint8_t>> AppFiles::ReadAll(std::string_view path) const {
    if (!root_ || !IsSafeRelativePath(path)) return std::nullopt;
    return PackageCache::ReadAll(*root_ / path);
}

}  // namespace Engine::Assets
