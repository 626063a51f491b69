#pragma once
// The work of kovra-pack: key pairs, package folders, the editor's simulated
// manifest and the built-in file manifest. docs/package-formats.md has the formats.
//
// A package source folder holds package.json:
//   {"package": "DefaultPackage", "version": "1.0.0",
//    "assets": [{"location": "AppNameIcon/en", "path": "icons/en.png", "type": "sprite"}]}
// with "type" one of bytes, sprite, template, scene, and "path" relative to the folder.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Manifest.h"

namespace Kovra::Pack {

// A bad source or bad arguments; the message says what to fix.
class PackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SourceAsset {
    std::string location;
    std::string path;
    Engine::Assets::AssetType type = Engine::Assets::AssetType::Bytes;
};

struct PackageSource {
    std::string package;
    std::string version;
    std::filesystem::path folder;
    std::vector<SourceAsset> assets;
};

PackageSource ReadSource(const std::filesystem::path& folder);

// The private key file is readable by its owner only.
void WriteKeyPair(const std::filesystem::path& privateKey, const std::filesystem::path& publicKey);

// Writes <out>/<package>.version, the manifest, its signature and every file named by
// its SHA-256. `version` overrides the source's version.
Engine::Assets::PackageManifest BuildPackage(const std::filesystem::path& source, const std::filesystem::path& privateKey,
                                             const std::filesystem::path& out,
                                             const std::optional<std::string>& version = std::nullopt);

// Writes <app>/editor/<package>.simulate.json; returns its path.
std::filesystem::path WriteSimulatedManifest(const std::filesystem::path& source, const std::filesystem::path& app);

// Copies the package's files (all, or those of the given asset locations) into
// <app>/raw/BuildinFiles/<package>/, with the version file, manifest and signature,
// and lists them in <app>/builtin/BuildinFileManifest.json (other packages' entries stay).
std::filesystem::path WriteBuiltinFiles(const std::filesystem::path& packageFolder, const std::filesystem::path& app,
                                        const std::vector<std::string>& locations = {});

}  // namespace Kovra::Pack
