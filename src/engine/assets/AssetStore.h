#pragma once
// The loaded assets of one package: load counts, loads waiting for the next frame,
// decoding of file bytes into engine objects, unload of unused assets.
//
// A load of an asset that is loaded ends inside Load(); every other load ends in
// Tick() (phase 1 of the next frame), in priority order, higher first.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/Assets.h"
#include "engine/Object.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/Manifest.h"

namespace Engine::Assets {

class MainThreadQueue;

constexpr uint32_t TypeBit(AssetType type) { return 1u << static_cast<uint32_t>(type); }

// The asset types a load of T accepts.
template <class T>
constexpr uint32_t AcceptedTypes() {
    if constexpr (std::is_same_v<T, BytesAsset>) return TypeBit(AssetType::Bytes);
    else if constexpr (std::is_same_v<T, Sprite>) return TypeBit(AssetType::Sprite);
    else if constexpr (std::is_same_v<T, SceneAsset>) return TypeBit(AssetType::Template) | TypeBit(AssetType::Scene);
    else {
        static_assert(std::is_same_v<T, Object>, "packages hold bytes, sprites, templates and scenes");
        return ~0u;
    }
}

struct AssetEntry {
    std::string key;
    std::shared_ptr<Object> object;
    int loadCount = 0;
};

// Where a package's assets come from (the active manifest or the editor's simulated one).
class AssetSource {
public:
    virtual ~AssetSource() = default;
    struct Found {
        AssetType type;
        std::string fileKey;  // identity of the file's content
    };
    // The asset at `location`, or why there is none.
    virtual std::variant<Found, std::string> FindAsset(const std::string& location) const = 0;
    // The asset's verified file bytes, or why they cannot be had.
    virtual std::variant<std::vector<uint8_t>, std::string> ReadAsset(const std::string& location) = 0;
};

class AssetStore {
public:
    AssetStore(AssetSource& source, std::shared_ptr<MainThreadQueue> queue) : source_(source), queue_(std::move(queue)) {}

    std::shared_ptr<AssetHandle> Load(const std::string& location, uint32_t acceptedTypes, std::string_view typeName,
                                      uint32_t priority);
    void Tick();
    // Drops every loaded asset whose load count is 0.
    void UnloadUnused();

    size_t LoadedCount() const;
    // -1 when the asset is not loaded.
    int LoadCount(const std::string& location) const;

private:
    struct Pending {
        std::shared_ptr<AssetHandle> handle;
        std::string key;
        std::string error;  // set: the load fails with it
        uint32_t priority = 0;
    };
    void Complete(AssetHandle& handle, const std::shared_ptr<AssetEntry>& entry);
    static std::variant<std::shared_ptr<Object>, std::string> Decode(AssetType type, const std::string& location,
                                                                     std::vector<uint8_t> bytes);

    AssetSource& source_;
    std::shared_ptr<MainThreadQueue> queue_;
    std::map<std::string, std::shared_ptr<AssetEntry>> entries_;  // by location + file content
    std::vector<Pending> pending_;
};

}  // namespace Engine::Assets
