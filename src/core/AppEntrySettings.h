#pragma once
// The build's entry settings asset, shipped among the built-in resources as
// "AppEntrySettings" (device) and "AppEntrySettingsForEditor" (editor).
// Stored as JSON whose keys are the field names; enumerations as integers.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"
#include "engine/Object.h"

class AppEntrySettings : public Engine::Object {
public:
    enum class ESdkType : int32_t {
        None = 0,           // no SDK: the facade uses its simulator
        TivarnOversea = 1,  // SDK enabled on a device
        WunoSdk = 2,        // SDK enabled; splash shown; "oaid" in the tracking record
    };

    struct VersionServerDefine {
        AppEntrySettings* Root = nullptr;  // set by editor tooling; not stored
        std::string Name;
        std::string Url;
        bool Enabled() const;
        void Select();
    };

    struct ServerClusterNameDefine {
        AppEntrySettings* Root = nullptr;  // set by editor tooling; not stored
        std::string Desc;
        std::string ClusterName;
        bool Enabled() const;
        void Select();
    };

    AppEntrySettings();

    // Loaded from the built-in resources; null when there is none.
    static std::shared_ptr<AppEntrySettings> ForEditor();
    static std::shared_ptr<AppEntrySettings> ForApk();
    static std::shared_ptr<AppEntrySettings> FromJson(const Engine::Json& json);

    // Url of the first named version server whose Url contains `filter` (ordinal).
    std::optional<std::string> FindVersionServerUrl(std::string_view filter) const;

    const std::vector<VersionServerDefine>& VersionServerDefines() const { return _versionServerDefines; }
    const std::vector<ServerClusterNameDefine>& ServerClusterNameDefines() const { return _serverClusterNameDefines; }

    std::optional<std::string> VersionServerUrl;
    std::optional<std::string> ServerClusterName;
    bool EnableGM = false;
    ESdkType SdkType = ESdkType::None;
    bool SimulationCharge = false;
    bool EnableTutorial = false;
    std::string Channel = "TivarnOversea";
    std::string Uid = "xxx01";

private:
    // Editor tooling picks the address and the cluster from the named lists.
    void SelectVersionServer(const std::string& url) { VersionServerUrl = url; }
    void SelectCluster(const std::string& clusterName) { ServerClusterName = clusterName; }

    std::vector<VersionServerDefine> _versionServerDefines;
    std::vector<ServerClusterNameDefine> _serverClusterNameDefines;
};

std::string_view EnumName(AppEntrySettings::ESdkType type);
