/*
 * Finds built-in resources for the typed Load in the header, which looks at the added objects,
 * then the cache, then comes here for the file. The loaders share ReadFile and name the asset
 * after the last part of its path. A file that cannot be opened gives null silently, while one
 * whose content is malformed is also logged. Failures are not cached, so a later load tries the
 * file again.
 */
#include "engine/BuiltinStore.h"

#include <fstream>
#include <iterator>

#include "engine/EngineLog.h"
#include "engine/Png.h"
#include "engine/RelativePath.h"

namespace Engine {


// Replaces an object already added under the path. Cached file loads stay, but Load looks here
// first.
void BuiltinStore::Add(std::string path, std::shared_ptr<Object> object) { added_[std::move(path)] = std::move(object); }

void BuiltinStore::Remove(const std::string& path) {
    added_.erase(path);
    // The cache key also holds the type, so one path may have several entries; all go, and the
    // next load reads the file again.
    std::erase_if(cache_, [&](const auto& entry) { return entry.first.first == path; });
}

std::optional<std::vector<uint8_t>> BuiltinStore::ReadFile(const std::string& path, std::string_view extension) const {
    // Without a root no file is looked up, and the path is checked before it is joined to the
    // root.
    if (!root_ || !IsSafeRelativePath(path)) return std::nullopt;
    // The extension is appended, not swapped, so "ui/a.b" with ".png" becomes "ui/a.b.png".
    const auto file = *root_ / (path + std::string(extension));
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // An empty file gives an empty vector, which is distinct from the null of a file that did not
    // open.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "ui/icons/star" gives "star"; a path without a slash is returned whole.
std::string BuiltinStore::FileStem(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void BuiltinStore::ReportBadFile(const std::string& path, std::string_view why) {
    EngineLog::Error("built-in resource \"" + path + "\" could not be read: " + std::string(why));
}

std::shared_ptr<BytesAsset> BuiltinStore::LoadBytes(const std::string& path) {
    auto bytes = ReadFile(path, ".bytes");
    if (!bytes) return nullptr;
    return std::make_shared<BytesAsset>(FileStem(path), std::move(*bytes));
}

std::shared_ptr<Sprite> BuiltinStore::LoadSprite(const std::string& path) {
    auto bytes = ReadFile(path, ".png");
    if (!bytes) return nullptr;
    const auto size = ReadPngSize(*bytes);
    if (!size) {
        ReportBadFile(path + ".png", "not a PNG picture");
        return nullptr;
    }
    return std::make_shared<Sprite>(FileStem(path), size->first, size->second);
}

std::shared_ptr<SceneAsset> BuiltinStore::LoadScene(const std::string& path) {
    auto bytes = ReadFile(path, ".scene.json");
    if (!bytes) return nullptr;
    // The view points into bytes, which must stay alive until parsing is done.
    auto json = TryParseJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!json) {
        ReportBadFile(path + ".scene.json", "not valid JSON");
        return nullptr;
    }
    return std::make_shared<SceneAsset>(FileStem(path), std::move(*json));
}

std::optional<Json> BuiltinStore::LoadJson(const std::string& path) {
    auto bytes = ReadFile(path, ".json");
    if (!bytes) return std::nullopt;
    auto json = TryParseJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!json) ReportBadFile(path + ".json", "not valid JSON");
    return json;
}

}  // namespace Engine
