#include "engine/assets/SimulatedManifest.h"

#include <set>

#include "engine/Errors.h"
#include "engine/Json.h"

namespace Engine::Assets {

SimulatedManifest SimulatedManifest::Parse(std::string_view text) {
    auto json = TryParseJson(text);
    if (!json || !json->is_object()) throw PackageError("simulated manifest: not a JSON object");
    SimulatedManifest m;
    std::string source;
    if (!JsonRead(*json, "package", m.package) || !JsonRead(*json, "version", m.version) ||
        !JsonRead(*json, "source", source))
        throw PackageError("simulated manifest: \"package\", \"version\" and \"source\" are required texts");
    m.source = source;
    auto assets = json->find("assets");
    if (assets == json->end() || !assets->is_array()) throw PackageError("simulated manifest: \"assets\" is not a list");
    std::set<std::string> locations;
    for (const Json& a : *assets) {
        SimulatedAsset asset;
        std::string type;
        if (!JsonRead(a, "location", asset.location) || !JsonRead(a, "path", asset.path) || !JsonRead(a, "type", type))
            throw PackageError("simulated manifest: an asset needs \"location\", \"path\" and \"type\"");
        auto parsed = ParseAssetType(type);
        if (!parsed) throw PackageError("simulated manifest: asset \"" + asset.location + "\" has the unknown type \"" + type + "\"");
        if (!IsSafeRelativePath(asset.path))
            throw PackageError("simulated manifest: the path of asset \"" + asset.location + "\" leaves the source folder");
        if (!locations.insert(asset.location).second)
            throw PackageError("simulated manifest: asset \"" + asset.location + "\" is listed twice");
        asset.type = *parsed;
        m.assets.push_back(std::move(asset));
    }
    return m;
}

std::string SimulatedManifest::ToJson() const {
    Json root = Json::object();
    root["format"] = 1;
    root["package"] = package;
    root["version"] = version;
    root["source"] = source.string();
    Json list = Json::array();
    for (const auto& a : assets)
        list.push_back(Json{{"location", a.location}, {"path", a.path}, {"type", std::string(AssetTypeName(a.type))}});
    root["assets"] = std::move(list);
    return root.dump(2) + "\n";
}

const SimulatedAsset* SimulatedManifest::FindAsset(std::string_view location) const {
    for (const auto& a : assets)
        if (a.location == location) return &a;
    return nullptr;
}

}  // namespace Engine::Assets
