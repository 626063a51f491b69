#pragma once
// Packages for tests, made the way kovra-pack makes them: a source folder with one
// asset of each type, a key pair, package folders per version, and an application
// folder whose builtin/ holds the trust key.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Manifest.h"
#include "engine/assets/MemoryContent.h"
#include "engine/assets/PlayModes.h"
#include "support/PatternBytes.h"
#include "support/TestFiles.h"

namespace Kovra::Testing {

class PackageKit {
public:
    static constexpr const char* kPackage = "DefaultPackage";
    // Locations of the standard source folder.
    static constexpr const char* kCode = "Code/GameLogic";
    static constexpr const char* kIcon = "AppNameIcon/en";
    static constexpr const char* kTemplate = "Prefabs/Box";
    static constexpr const char* kScene = "HotfixEntry";

    PackageKit();

    const std::filesystem::path& Root() const { return dir_.Path(); }
    std::filesystem::path SourceFolder() const { return dir_.Path() / "source"; }
    std::filesystem::path PrivateKey() const { return dir_.Path() / "keys" / "signing.pem"; }
    std::filesystem::path OtherPrivateKey() const { return dir_.Path() / "keys" / "other.pem"; }
    std::filesystem::path PublicKey() const { return dir_.Path() / "keys" / "trust.pem"; }
    std::filesystem::path AppDir() const { return dir_.Path() / "app"; }
    std::filesystem::path CacheRoot() const { return dir_.Path() / "cache"; }
    // Where Build() writes: the content server's folder.
    std::filesystem::path ServerFolder() const { return dir_.Path() / "server"; }

    // Adds a bytes asset of `size` bytes (content derived from `seed`) to the source.
    void AddBytes(const std::string& location, size_t size, int seed);
    // Builds the source into ServerFolder() as `version`.
    Engine::Assets::PackageManifest Build(const std::string& version = "1.0.0");
    // The content of a bytes asset added by AddBytes or the standard code asset.
    std::vector<uint8_t> ContentOf(const std::string& location) const;

    // Every file of ServerFolder() under `base` + "/" + name.
    void Publish(Engine::Assets::MemoryContent& content, const std::string& base) const;

private:
    void WriteSource() const;
    TempDir dir_;
    struct Extra {
        std::string location;
        std::string path;
        std::vector<uint8_t> bytes;
    };
    std::vector<Extra> extras_;
};

// Fixed main and fallback bases.
class TestRemote final : public Engine::Assets::IRemoteServices {
public:
    TestRemote(std::string main, std::string fallback) : main_(std::move(main)), fallback_(std::move(fallback)) {}
    std::string GetRemoteMainURL(const std::string& fileName) override { return main_ + "/" + fileName; }
    std::string GetRemoteFallbackURL(const std::string& fileName) override { return fallback_ + "/" + fileName; }

private:
    std::string main_;
    std::string fallback_;
};

// Built in: exactly the listed file names.
class TestQuery final : public Engine::Assets::IBuildinQueryServices {
public:
    std::vector<std::string> names;
    std::vector<std::string> asked;  // "<package>/<file>/<crc>"
    bool Query(const std::string& packageName, const std::string& fileName, const std::string& fileCRC) override;
};

}  // namespace Kovra::Testing
