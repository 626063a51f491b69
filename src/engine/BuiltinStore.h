#pragma once
// Built-in resources: the application folder's builtin/ tree, plus objects added in
// memory. A path maps to a file by the asset type asked for:
//   BytesAsset   <path>.bytes
//   Sprite       <path>.png         (native size read from the PNG header)
//   SceneAsset   <path>.scene.json
//   records      <path>.json        (T provides static std::shared_ptr<T> FromJson(const Json&))
// A missing file or a wrong type gives null. Loads are cached per path and type.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Assets.h"
#include "engine/Json.h"
#include "engine/Object.h"

namespace Engine {

class BuiltinStore {
public:
    void SetRoot(std::filesystem::path root) { root_ = std::move(root); }
    const std::optional<std::filesystem::path>& Root() const { return root_; }

    // In-memory resources win over files.
    void Add(std::string path, std::shared_ptr<Object> object);
    void Remove(const std::string& path);

    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        static_assert(std::is_base_of_v<Object, T>);
        const std::string key(path);
        if (auto it = added_.find(key); it != added_.end()) return std::dynamic_pointer_cast<T>(it->second);
        const auto cacheKey = std::make_pair(key, std::type_index(typeid(T)));
        if (auto it = cache_.find(cacheKey); it != cache_.end()) return std::static_pointer_cast<T>(it->second);
        std::shared_ptr<T> loaded = LoadFile<T>(key);
        if (loaded) cache_[cacheKey] = loaded;
        return loaded;
    }

    // The bytes of <path><extension> under the root, if it is there and the path is safe.
    std::optional<std::vector<uint8_t>> ReadFile(const std::string& path, std::string_view extension) const;

private:
    template <class T>
    std::shared_ptr<T> LoadFile(const std::string& path) {
        if constexpr (std::is_same_v<T, BytesAsset>) return LoadBytes(path);
        else if constexpr (std::is_same_v<T, Sprite>) return LoadSprite(path);
        else if constexpr (std::is_same_v<T, SceneAsset>) return LoadScene(path);
        else if constexpr (requires(const Json& j) { { T::FromJson(j) } -> std::convertible_to<std::shared_ptr<T>>; }) {
            auto json = LoadJson(path);
            if (!json) return nullptr;
            return RecordFromJson<T>(path, *json);
        } else {
            return nullptr;
        }
    }
    template <class T>
    std::shared_ptr<T> RecordFromJson(const std::string& path, const Json& json) {
        try {
            auto record = T::FromJson(json);
            if (record && record->Name().empty()) record->SetName(FileStem(path));
            return record;
        } catch (const std::exception& e) {
            ReportBadFile(path, e.what());
            return nullptr;
        }
    }
    std::shared_ptr<BytesAsset> LoadBytes(const std::string& path);
    std::shared_ptr<Sprite> LoadSprite(const std::string& path);
    std::shared_ptr<SceneAsset> LoadScene(const std::string& path);
    std::optional<Json> LoadJson(const std::string& path);
    void ReportBadFile(const std::string& path, std::string_view why);
    static std::string FileStem(const std::string& path);

    std::optional<std::filesystem::path> root_;
    std::map<std::string, std::shared_ptr<Object>, std::less<>> added_;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<Object>> cache_;
};

}  // namespace Engine
