#pragma once
// The editor's view of a package source folder, written by `kovra-pack simulate`:
//   {"format": 1, "package": "DefaultPackage", "version": "Simulate", "source": "<folder>",
//    "assets": [{"location": "HotfixEntry", "path": "scenes/HotfixEntry.scene.json", "type": "scene"}]}
// Asset paths are relative to the source folder and never leave it.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Manifest.h"
#include "engine/RelativePath.h"

namespace Engine::Assets {

struct SimulatedAsset {
    std::string location;
    std::string path;
    AssetType type = AssetType::Bytes;
};

struct SimulatedManifest {
    std::string package;
    std::string version;
    std::filesystem::path source;
    std::vector<SimulatedAsset> assets;

    // Throws PackageError naming the fault.
    static SimulatedManifest Parse(std::string_view text);
    std::string ToJson() const;
    const SimulatedAsset* FindAsset(std::string_view location) const;
};

using Engine::IsSafeRelativePath;

}  // namespace Engine::Assets
