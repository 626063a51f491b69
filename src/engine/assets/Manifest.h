#pragma once
// The package manifest and the names of a package's files on a content server
// (docs/package-formats.md describes every format):
//   <package>.version                    the latest version, as text
//   <package>_<version>.manifest.json    the manifest below
//   <package>_<version>.manifest.sig     Base64 of the Ed25519 signature of the manifest's bytes
//   <file name>                          each file, named by its SHA-256
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Assets {

enum class AssetType { Bytes, Sprite, Template, Scene };
std::string_view AssetTypeName(AssetType type);
std::optional<AssetType> ParseAssetType(std::string_view name);

struct ManifestFile {
    std::string name;
    uint64_t size = 0;
    uint32_t crc32 = 0;
    std::string sha256;
};

struct ManifestAsset {
    std::string location;
    std::string file;
    AssetType type = AssetType::Bytes;
};

class PackageManifest {
public:
    static constexpr int kFormat = 1;

    std::string package;
    std::string version;
    std::vector<ManifestFile> files;
    std::vector<ManifestAsset> assets;

    // Throws PackageError naming the fault: bad JSON, a missing field, an unsafe or
    // repeated file name, a bad digest, an asset naming an unlisted file, a repeated location.
    static PackageManifest Parse(std::string_view text);
    // Indented JSON with keys in a fixed order, so one manifest always writes alike.
    std::string ToJson() const;

    const ManifestFile* FindFile(std::string_view name) const;
    const ManifestAsset* FindAsset(std::string_view location) const;
};

// A file name that stays inside the folder it is joined to: no separator, no "..",
// not absolute, not empty, no control characters.
std::optional<std::string> UnsafeFileNameReason(std::string_view name);
// A version becomes part of file names: letters, digits, '.', '_' and '-' only.
bool IsValidVersion(std::string_view version);

std::string VersionFileName(std::string_view package);
std::string ManifestFileName(std::string_view package, std::string_view version);
std::string SignatureFileName(std::string_view package, std::string_view version);

// The version file's text without surrounding white space.
std::string ParseVersionText(std::span<const uint8_t> bytes);

}  // namespace Engine::Assets
