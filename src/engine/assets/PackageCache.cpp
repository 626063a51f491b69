#include "engine/assets/PackageCache.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <system_error>

#include "engine/Errors.h"
#include "engine/assets/ContentHash.h"

namespace Engine::Assets {

namespace fs = std::filesystem;

PackageCache::PackageCache(const fs::path& root, const std::string& package)
    : folder_(root / package), files_(folder_ / "files"), manifests_(folder_ / "manifests") {
    std::error_code ec;
    fs::create_directories(files_, ec);
    fs::create_directories(manifests_, ec);
    if (!fs::is_directory(files_) || !fs::is_directory(manifests_))
        throw PackageError("the package cache folder " + folder_.string() + " cannot be made");
}

bool PackageCache::HasFile(const ManifestFile& file) const {
    std::error_code ec;
    const auto size = fs::file_size(FilePath(file), ec);
    return !ec && size == file.size;
}

uint64_t PackageCache::PartialSize(const ManifestFile& file) const {
    std::error_code ec;
    const auto size = fs::file_size(PartialPath(file), ec);
    return ec ? 0 : size;
}

std::variant<std::vector<uint8_t>, std::string> PackageCache::Read(const ManifestFile& file) {
    auto bytes = ReadAll(FilePath(file));
    if (!bytes) return "file \"" + file.name + "\" is not in the cache";
    if (!verified_.count(file.sha256)) {
        std::string why;
        if (bytes->size() != file.size)
            why = "has " + std::to_string(bytes->size()) + " bytes, the manifest lists " + std::to_string(file.size);
        else if (Sha256::Hex(*bytes) != file.sha256)
            why = "does not match its SHA-256";
        if (!why.empty()) {
            std::error_code ec;
            fs::remove(FilePath(file), ec);
            return "cached file \"" + file.name + "\" " + why + "; it was removed and must be downloaded again";
        }
        verified_.insert(file.sha256);
    }
    return std::move(*bytes);
}

std::optional<std::string> PackageCache::SavedVersion() const {
    auto bytes = ReadAll(folder_ / "PackageVersion");
    if (!bytes) return std::nullopt;
    std::string version = ParseVersionText(*bytes);
    if (!IsValidVersion(version)) return std::nullopt;
    return version;
}

void PackageCache::SaveVersion(const std::string& version) {
    const std::string text = version + "\n";
    WriteAtomically(folder_ / "PackageVersion", {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

void PackageCache::Sync() const {
    SyncPath(folder_ / "PackageVersion");
    SyncPath(files_);
    SyncPath(folder_);
}

std::optional<PackageCache::StoredManifest> PackageCache::ReadManifest(const std::string& package,
                                                                        const std::string& version) const {
    auto manifest = ReadAll(manifests_ / ManifestFileName(package, version));
    auto signature = ReadAll(manifests_ / SignatureFileName(package, version));
    if (!manifest || !signature) return std::nullopt;
    return StoredManifest{std::move(*manifest), std::move(*signature)};
}

void PackageCache::StoreManifest(const std::string& package, const std::string& version, const StoredManifest& stored) {
    WriteAtomically(manifests_ / SignatureFileName(package, version), stored.signature);
    WriteAtomically(manifests_ / ManifestFileName(package, version), stored.manifest);
}

void PackageCache::WriteAtomically(const fs::path& target, std::span<const uint8_t> bytes) {
    const fs::path temp = target.string() + ".tmp";
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) throw PackageError("cannot write " + temp.string());
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    const bool closed = std::fclose(out) == 0;
    std::error_code ec;
    if (!written || !closed) {
        fs::remove(temp, ec);
        throw PackageError("cannot write " + temp.string());
    }
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        throw PackageError("cannot move " + temp.string() + " into place");
    }
}

std::optional<std::vector<uint8_t>> PackageCache::ReadAll(const fs::path& file) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes;
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    bytes.resize(ec ? 0 : static_cast<size_t>(size));
    size_t filled = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), in);
    bytes.resize(filled);
    // Whatever the size said, read to the end.
    uint8_t buffer[1 << 14];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) return std::nullopt;
    return bytes;
}

void PackageCache::SyncPath(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace Engine::Assets
