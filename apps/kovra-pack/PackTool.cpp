#include "PackTool.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/Errors.h"
#include "engine/Json.h"
#include "engine/Text.h"
#include "engine/assets/ContentHash.h"
#include "engine/assets/PackageCache.h"
#include "engine/assets/PlayModes.h"
#include "engine/assets/Signing.h"
#include "engine/assets/SimulatedManifest.h"

namespace Kovra::Pack {

namespace fs = std::filesystem;
using namespace Engine::Assets;

namespace {

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw PackError("cannot read " + file.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& file, std::string_view text) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    try {
        PackageCache::WriteAtomically(file, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    } catch (const Engine::PackageError& e) {
        throw PackError(e.what());
    }
}

void CopyFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) throw PackError("cannot copy " + from.string() + " to " + to.string() + ": " + ec.message());
}

std::string Extension(const std::string& path) {
    std::string ext = fs::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Only plain extensions become part of a content name.
    for (char c : ext.substr(ext.empty() ? 0 : 1))
        if (!std::isalnum(static_cast<unsigned char>(c))) return "";
    return ext;
}

}  // namespace

PackageSource ReadSource(const fs::path& folder) {
    const fs::path file = folder / "package.json";
    if (!fs::is_regular_file(file)) throw PackError("the source folder " + folder.string() + " has no package.json");
    auto json = Engine::TryParseJson(ReadText(file));
    if (!json || !json->is_object()) throw PackError(file.string() + " is not a JSON object");
    PackageSource source;
    source.folder = fs::absolute(folder).lexically_normal();
    if (!Engine::JsonRead(*json, "package", source.package) || source.package.empty())
        throw PackError(file.string() + ": \"package\" must name the package");
    if (UnsafeFileNameReason(source.package)) throw PackError(file.string() + ": the package name must be a plain name");
    Engine::JsonRead(*json, "version", source.version);
    auto assets = json->find("assets");
    if (assets == json->end() || !assets->is_array()) throw PackError(file.string() + ": \"assets\" must be a list");
    std::set<std::string> locations;
    for (const auto& a : *assets) {
        SourceAsset asset;
        std::string type;
        if (!Engine::JsonRead(a, "location", asset.location) || asset.location.empty())
            throw PackError(file.string() + ": an asset has no \"location\"");
        const std::string where = "asset \"" + asset.location + "\"";
        if (!Engine::JsonRead(a, "path", asset.path) || !IsSafeRelativePath(asset.path))
            throw PackError(where + ": \"path\" must be a relative path inside the source folder");
        if (!Engine::JsonRead(a, "type", type)) throw PackError(where + " has no \"type\"");
        auto parsed = ParseAssetType(type);
        if (!parsed) throw PackError(where + " has the unknown type \"" + type + "\" (bytes, sprite, template or scene)");
        asset.type = *parsed;
        if (!locations.insert(asset.location).second) throw PackError(where + " is listed twice");
        if (!fs::is_regular_file(source.folder / asset.path))
            throw PackError(where + ": the source file " + (source.folder / asset.path).string() + " does not exist");
        source.assets.push_back(std::move(asset));
    }
    if (source.assets.empty()) throw PackError("the package \"" + source.package + "\" lists no assets");
    return source;
}

void WriteKeyPair(const fs::path& privateKey, const fs::path& publicKey) {
    const KeyPair pair = Signing::GenerateKeyPair();
    std::error_code ec;
    fs::create_directories(privateKey.parent_path(), ec);
    fs::create_directories(publicKey.parent_path(), ec);
    {
        // Made unreadable to others before the key is written into it.
        std::ofstream out(privateKey, std::ios::binary | std::ios::trunc);
        if (!out) throw PackError("cannot write " + privateKey.string());
        ::chmod(privateKey.c_str(), S_IRUSR | S_IWUSR);
        out << pair.privatePem;
        if (!out) throw PackError("cannot write " + privateKey.string());
    }
    WriteFile(publicKey, pair.publicPem);
}

PackageManifest BuildPackage(const fs::path& sourceFolder, const fs::path& privateKey, const fs::path& out,
                             const std::optional<std::string>& version) {
    const PackageSource source = ReadSource(sourceFolder);
    PackageManifest manifest;
    manifest.package = source.package;
    manifest.version = version.value_or(source.version);
    if (!IsValidVersion(manifest.version))
        throw PackError("\"" + manifest.version + "\" is not a valid version (letters, digits, '.', '_' and '-')");
    const std::string key = ReadText(privateKey);

    std::error_code ec;
    fs::create_directories(out, ec);
    for (const auto& asset : source.assets) {
        const fs::path file = source.folder / asset.path;
        auto digest = DigestFile(file);
        if (!digest) throw PackError("cannot read " + file.string());
        const std::string name = digest->sha256 + Extension(asset.path);
        if (!manifest.FindFile(name)) {
            manifest.files.push_back({name, digest->size, digest->crc32, digest->sha256});
            CopyFile(file, out / name);
        }
        manifest.assets.push_back({asset.location, name, asset.type});
    }
    const std::string text = manifest.ToJson();
    std::vector<uint8_t> signature;
    try {
        signature = Signing::Sign(key, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    } catch (const Engine::PackageError& e) {
        throw PackError(std::string(e.what()) + " (" + privateKey.string() + ")");
    }
    WriteFile(out / SignatureFileName(manifest.package, manifest.version), Engine::Base64Encode(signature) + "\n");
    WriteFile(out / ManifestFileName(manifest.package, manifest.version), text);
    // Last, so a server never announces a version whose manifest is not there yet.
    WriteFile(out / VersionFileName(manifest.package), manifest.version + "\n");
    return manifest;
}

fs::path WriteSimulatedManifest(const fs::path& sourceFolder, const fs::path& app) {
    const PackageSource source = ReadSource(sourceFolder);
    SimulatedManifest simulated;
    simulated.package = source.package;
    simulated.version = kSimulateVersion;
    simulated.source = source.folder;
    for (const auto& a : source.assets) simulated.assets.push_back({a.location, a.path, a.type});
    const fs::path file = app / "editor" / (source.package + ".simulate.json");
    WriteFile(file, simulated.ToJson());
    return file;
}

fs::path WriteBuiltinFiles(const fs::path& packageFolder, const fs::path& app, const std::vector<std::string>& locations) {
    // The folder's newest version names the manifest.
    std::string package;
    for (const auto& entry : fs::directory_iterator(packageFolder))
        if (entry.path().extension() == ".version") package = entry.path().stem().string();
    if (package.empty()) throw PackError(packageFolder.string() + " holds no package (no .version file)");
    const std::string version = ParseVersionText([&] {
        const std::string t = ReadText(packageFolder / VersionFileName(package));
        return std::vector<uint8_t>(t.begin(), t.end());
    }());
    PackageManifest manifest;
    try {
        manifest = PackageManifest::Parse(ReadText(packageFolder / ManifestFileName(package, version)));
    } catch (const Engine::PackageError& e) {
        throw PackError(e.what());
    }
    std::vector<const ManifestFile*> chosen;
    if (locations.empty()) {
        for (const auto& f : manifest.files) chosen.push_back(&f);
    } else {
        for (const auto& location : locations) {
            const auto* asset = manifest.FindAsset(location);
            if (!asset) throw PackError("the package has no asset at \"" + location + "\"");
            const auto* file = manifest.FindFile(asset->file);
            if (std::find(chosen.begin(), chosen.end(), file) == chosen.end()) chosen.push_back(file);
        }
    }
    const fs::path raw = app / "raw" / kBuildinFolderName / package;
    // The version file, manifest and signature ship too, for offline mode.
    for (const std::string& file :
         {VersionFileName(package), ManifestFileName(package, version), SignatureFileName(package, version)})
        CopyFile(packageFolder / file, raw / file);
    for (const auto* file : chosen) CopyFile(packageFolder / file->name, raw / file->name);

    const fs::path list = app / "builtin" / "BuildinFileManifest.json";
    Engine::Json kept = Engine::Json::array();
    if (fs::is_regular_file(list)) {
        auto old = Engine::TryParseJson(ReadText(list));
        if (old && old->is_object() && old->contains("BuildinFiles") && (*old)["BuildinFiles"].is_array())
            for (const auto& e : (*old)["BuildinFiles"])
                if (!(e.is_object() && e.value("PackageName", "") == package)) kept.push_back(e);
    }
    for (const auto* file : chosen)
        kept.push_back(Engine::Json{{"PackageName", package}, {"FileName", file->name}, {"FileCRC32", Crc32Text(file->crc32)}});
    Engine::Json root = Engine::Json::object();
    root["BuildinFiles"] = std::move(kept);
    WriteFile(list, root.dump(2) + "\n");
    return list;
}

}  // namespace Kovra::Pack
