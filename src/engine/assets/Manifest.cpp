/*
 * Reads and writes the package manifest and checks the names that come with it. Parse() goes
 * through the JSON from top to bottom and throws PackageError at the first fault, so a caller gets
 * either a complete manifest or none. The small field readers put the name of the faulty entry
 * into the message. Files are read before assets because each asset must name a file in the list.
 * ToJson() writes the same fields that Parse() reads, so a new field has to be added to both.
 */
#include "engine/assets/Manifest.h"

#include <set>

#include "engine/Errors.h"
#include "engine/Json.h"

namespace Engine::Assets {

namespace {

// An empty text passes, so the caller has to check the length as well.
bool IsLowerHex(std::string_view text) {
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The result refers into the object passed in and lives no longer than that object.
const Json& Field(const Json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) throw PackageError("manifest: " + where + " has no \"" + key + "\"");
    return *it;
}

std::string TextField(const Json& object, const char* key, const std::string& where) {
    const Json& value = Field(object, key, where);
    if (!value.is_string()) throw PackageError("manifest: \"" + std::string(key) + "\" of " + where + " is not a text");
    return value.get<std::string>();
}

// Takes whole numbers from 0 up to and including max. A non-negative number may be stored as
// signed or unsigned, so both forms are accepted; -1 and 1.5 are refused.
uint64_t NumberField(const Json& object, const char* key, const std::string& where, uint64_t max) {
    const Json& value = Field(object, key, where);
    if (!value.is_number_unsigned() && !(value.is_number_integer() && value.get<int64_t>() >= 0))
        throw PackageError("manifest: \"" + std::string(key) + "\" of " + where + " is not a whole number");
    const uint64_t number = value.get<uint64_t>();
    if (number > max) throw PackageError("manifest: \"" + std::string(key) + "\" of " + where + " is out of range");
    return number;
}

}  // namespace

// These names are written into manifests, so changing one makes existing manifests unreadable. The
// switch has no default; a value outside the enum falls through to "unknown".
std::string_view AssetTypeName(AssetType type) {
    switch (type) {
        case AssetType::Bytes: return "bytes";
        case AssetType::Sprite: return "sprite";
        case AssetType::Template: return "template";
        case AssetType::Scene: return "scene";
    }
    return "unknown";
}

// Looks names up through AssetTypeName(), so both directions share one spelling. A new type must
// join this list too, or Parse() will refuse it.
std::optional<AssetType> ParseAssetType(std::string_view name) {
    for (AssetType t : {AssetType::Bytes, AssetType::Sprite, AssetType::Template, AssetType::Scene})
        if (AssetTypeName(t) == name) return t;
    return std::nullopt;
}

// Returns the reason as the end of a sentence, which Parse() puts after the file name, or nullopt
// when the name is acceptable. The tests are broader than strictly needed: "a..b" is refused
// although it leaves no folder.
std::optional<std::string> UnsafeFileNameReason(std::string_view name) {
    if (name.empty()) return "is empty";
    // The colon test catches drive names such as "C:data", which hold no separator.
    if (name.front() == '/' || (name.size() >= 2 && name[1] == ':')) return "is an absolute path";
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return "holds a path separator";
    if (name == "." || name.find("..") != std::string_view::npos) return "holds \"..\"";
    // As unsigned, the bytes of UTF-8 letters are 0x80 and above; as signed char they could be
    // negative and count as control characters.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return "holds a control character";
    return std::nullopt;
}

// Refusing a leading dot rules out "." and ".." as well as hidden names; dots further in, as in
// "1.2.0", are fine. The length limit keeps the file names built from a version bounded.
bool IsValidVersion(std::string_view version) {
    if (version.empty() || version.size() > 128 || version.front() == '.') return false;
    for (char c : version)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '_' ||
              c == '-'))
            return false;
    return true;
}

std::string VersionFileName(std::string_view package) { return std::string(package) + ".version"; }
std::string ManifestFileName(std::string_view package, std::string_view version) {
    return std::string(package) + "_" + std::string(version) + ".manifest.json";
}
std::string SignatureFileName(std::string_view package, std::string_view version) {
    return std::string(package) + "_" + std::string(version) + ".manifest.sig";
}

// Text of nothing but white space gives an empty string, which IsValidVersion() refuses. For "
// 1.2\r\n" first is 1 and last is 3, so three characters remain: "1.2".
std::string ParseVersionText(std::span<const uint8_t> bytes) {
    std::string text(bytes.begin(), bytes.end());
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

PackageManifest PackageManifest::Parse(std::string_view text) {
    auto json = TryParseJson(text);
    if (!json || !json->is_object()) throw PackageError("manifest: not a JSON object");
    const Json& root = *json;
    PackageManifest m;
    // Read before the other fields, so a manifest of another format is reported as such and not as
    // one with missing fields. Format 2 is "not supported"; 1001 is already "out of range".
    const uint64_t format = NumberField(root, "format", "the manifest", 1000);
    if (format != kFormat) throw PackageError("manifest: format " + std::to_string(format) + " is not supported");
    m.package = TextField(root, "package", "the manifest");
    m.version = TextField(root, "version", "the manifest");
    if (!IsValidVersion(m.version)) throw PackageError("manifest: version \"" + m.version + "\" is not a valid version");

    const Json& files = Field(root, "files", "the manifest");
    if (!files.is_array()) throw PackageError("manifest: \"files\" is not a list");
    std::set<std::string, std::less<>> names;
    for (const Json& f : files) {
        if (!f.is_object()) throw PackageError("manifest: a file entry is not an object");
        ManifestFile file;
        file.name = TextField(f, "name", "a file entry");
        if (auto why = UnsafeFileNameReason(file.name))
            throw PackageError("manifest: file name \"" + file.name + "\" " + *why);
        const std::string where = "file \"" + file.name + "\"";
        // The limit is the largest int64_t, so the downloader can cast a single size to signed
        // without changing it.
        file.size = NumberField(f, "size", where, UINT64_MAX >> 1);
        file.crc32 = static_cast<uint32_t>(NumberField(f, "crc32", where, UINT32_MAX));
        file.sha256 = TextField(f, "sha256", where);
        // A SHA-256 is 32 bytes, hence 64 hex digits. Capitals are refused, so a digest has one
        // spelling and can be compared as text.
        if (file.sha256.size() != 64 || !IsLowerHex(file.sha256))
            throw PackageError("manifest: " + where + " has no valid SHA-256");
        // Just the name must be unique; two names may share a digest.
        if (!names.insert(file.name).second) throw PackageError("manifest: " + where + " is listed twice");
        m.files.push_back(std::move(file));
    }

    const Json& assets = Field(root, "assets", "the manifest");
    if (!assets.is_array()) throw PackageError("manifest: \"assets\" is not a list");
    std::set<std::string, std::less<>> locations;
    for (const Json& a : assets) {
        if (!a.is_object()) throw PackageError("manifest: an asset entry is not an object");
        ManifestAsset asset;
        asset.location = TextField(a, "location", "an asset entry");
        const std::string where = "asset \"" + asset.location + "\"";
        asset.file = TextField(a, "file", where);
        const std::string type = TextField(a, "type", where);
        auto parsed = ParseAssetType(type);
        if (!parsed) throw PackageError("manifest: " + where + " has the unknown type \"" + type + "\"");
        asset.type = *parsed;
        // names is complete by now, so the order of assets and files inside the JSON text doesn't
        // matter. Several assets may name the same file.
        if (!names.count(asset.file)) throw PackageError("manifest: " + where + " names the unlisted file \"" + asset.file + "\"");
        if (!locations.insert(asset.location).second) throw PackageError("manifest: " + where + " is listed twice");
        m.assets.push_back(std::move(asset));
    }
    return m;
}

// Writes the members as they are, without the checks of Parse(); a manifest filled in by hand can
// give text that Parse() refuses.
std::string PackageManifest::ToJson() const {
    Json root = Json::object();
    root["format"] = kFormat;
    root["package"] = package;
    root["version"] = version;
    Json fileList = Json::array();
    for (const auto& f : files)
        fileList.push_back(Json{{"name", f.name}, {"size", f.size}, {"crc32", f.crc32}, {"sha256", f.sha256}});
    root["files"] = std::move(fileList);
    Json assetList = Json::array();
    for (const auto& a : assets)
        assetList.push_back(Json{{"location", a.location}, {"file", a.file}, {"type", std::string(AssetTypeName(a.type))}});
    root["assets"] = std::move(assetList);
    return root.dump(2) + "\n";
}

// Searches from the start for an exact match. The pointer goes into files and is valid until that
// vector changes or the manifest is gone; nullptr means no such file.
const ManifestFile* PackageManifest::FindFile(std::string_view name) const {
    for (const auto& f : files)
        if (f.name == name) return &f;
    return nullptr;
}

// Parse() refuses repeated locations, so in a parsed manifest the first match is the sole one. The
// pointer has the same lifetime rule as in FindFile().
const ManifestAsset* PackageManifest::FindAsset(std::string_view location) const {
    for (const auto& a : assets)
        if (a.location == location) return &a;
    return nullptr;
}

}  // namespace Engine::Assets
