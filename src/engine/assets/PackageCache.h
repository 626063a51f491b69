#pragma once
// The on-disk cache of one package (docs/package-formats.md):
//   <root>/<package>/PackageVersion                 the version saved for the next start
//   <root>/<package>/manifests/<manifest file>      manifests and their signatures
//   <root>/<package>/files/<sha256>                 verified files, named by content
//   <root>/<package>/files/<sha256>.part            a download in progress
// Every write goes to a temporary file that is renamed into place. Files are not
// synced one by one: each is verified on its first read in a process instead.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/assets/Manifest.h"

namespace Engine::Assets {

class PackageCache {
public:
    PackageCache(const std::filesystem::path& root, const std::string& package);

    const std::filesystem::path& Folder() const { return folder_; }
    const std::filesystem::path& FilesFolder() const { return files_; }
    std::filesystem::path FilePath(const ManifestFile& file) const { return files_ / file.sha256; }
    std::filesystem::path PartialPath(const ManifestFile& file) const { return files_ / (file.sha256 + ".part"); }

    // Present with the manifest's size (the content is checked on first read).
    bool HasFile(const ManifestFile& file) const;
    // Bytes already downloaded into the partial file.
    uint64_t PartialSize(const ManifestFile& file) const;

    // The bytes of a cached file, checked against size and SHA-256 once per process.
    // A file that fails is removed, so the next download fetches it again.
    std::variant<std::vector<uint8_t>, std::string> Read(const ManifestFile& file);
    void MarkVerified(const std::string& sha256) { verified_.insert(sha256); }

    std::optional<std::string> SavedVersion() const;
    void SaveVersion(const std::string& version);
    // The saved version and the files folder, once at the end of a download.
    void Sync() const;

    struct StoredManifest {
        std::vector<uint8_t> manifest;
        std::vector<uint8_t> signature;
    };
    std::optional<StoredManifest> ReadManifest(const std::string& package, const std::string& version) const;
    void StoreManifest(const std::string& package, const std::string& version, const StoredManifest& stored);

    // Temporary file beside `target`, then rename. Throws PackageError on failure.
    static void WriteAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes);
    static std::optional<std::vector<uint8_t>> ReadAll(const std::filesystem::path& file);
    static void SyncPath(const std::filesystem::path& path);

private:
    std::filesystem::path folder_;
    std::filesystem::path files_;
    std::filesystem::path manifests_;
    std::set<std::string> verified_;
};

}  // namespace Engine::Assets
