/*
 * Turns the stored JSON into a settings object and answers queries on its named server lists.
 * ForEditor and ForApk load differently named assets from the built-in resources, and FromJson
 * builds the object field by field. The list entries act on their owner through Root, which
 * FromJson leaves null.
 */
#include "core/AppEntrySettings.h"

#include "engine/BuiltinResources.h"

AppEntrySettings::AppEntrySettings() : Engine::Object("AppEntrySettings") {}

// False without an owner, and also while the owner has no address, since an empty optional equals
// no string, not even an empty one.
bool AppEntrySettings::VersionServerDefine::Enabled() const { return Root && Root->VersionServerUrl == Url; }
void AppEntrySettings::VersionServerDefine::Select() {
    // Does nothing until Root is set; the owner must outlive the entry, which holds a plain
    // pointer.
    if (Root) Root->SelectVersionServer(Url);
}
bool AppEntrySettings::ServerClusterNameDefine::Enabled() const { return Root && Root->ServerClusterName == ClusterName; }
void AppEntrySettings::ServerClusterNameDefine::Select() {
    if (Root) Root->SelectCluster(ClusterName);
}

std::shared_ptr<AppEntrySettings> AppEntrySettings::ForEditor() {
    return Engine::BuiltinResources::Load<AppEntrySettings>("AppEntrySettingsForEditor");
}

std::shared_ptr<AppEntrySettings> AppEntrySettings::ForApk() {
    return Engine::BuiltinResources::Load<AppEntrySettings>("AppEntrySettings");
}

std::shared_ptr<AppEntrySettings> AppEntrySettings::FromJson(const Engine::Json& json) {
    using Engine::JsonRead;
    // Null tells the caller that the document is no settings object, as with an array or a bare
    // number.
    if (!json.is_object()) return nullptr;
    auto settings = std::make_shared<AppEntrySettings>();
    // A missing or non-array list is not an error and leaves the vector empty.
    if (auto it = json.find("_versionServerDefines"); it != json.end() && it->is_array())
        for (const auto& entry : *it) {
            VersionServerDefine define;
            JsonRead(entry, "Name", define.Name);
            JsonRead(entry, "Url", define.Url);
            settings->_versionServerDefines.push_back(std::move(define));
        }
    if (auto it = json.find("_serverClusterNameDefines"); it != json.end() && it->is_array())
        for (const auto& entry : *it) {
            ServerClusterNameDefine define;
            JsonRead(entry, "Desc", define.Desc);
            JsonRead(entry, "ClusterName", define.ClusterName);
            settings->_serverClusterNameDefines.push_back(std::move(define));
        }
    JsonRead(json, "VersionServerUrl", settings->VersionServerUrl);
    JsonRead(json, "ServerClusterName", settings->ServerClusterName);
    JsonRead(json, "EnableGM", settings->EnableGM);
    JsonRead(json, "SdkType", settings->SdkType);
    JsonRead(json, "SimulationCharge", settings->SimulationCharge);
    JsonRead(json, "EnableTutorial", settings->EnableTutorial);
    JsonRead(json, "Channel", settings->Channel);
    JsonRead(json, "Uid", settings->Uid);
    return settings;
}

std::optional<std::string> AppEntrySettings::FindVersionServerUrl(std::string_view filter) const {
    // List order decides between several matches, and an empty filter matches the first entry.
    for (const auto& define : _versionServerDefines)
        if (define.Url.find(filter) != std::string::npos) return define.Url;
    return std::nullopt;
}

std::string_view EnumName(AppEntrySettings::ESdkType type) {
    switch (type) {
        case AppEntrySettings::ESdkType::None: return "None";
        case AppEntrySettings::ESdkType::TivarnOversea: return "TivarnOversea";
        case AppEntrySettings::ESdkType::WunoSdk: return "WunoSdk";
    }
    // Reached for an integer outside the enumeration, such as 3, which gives an empty name.
    return {};
}
