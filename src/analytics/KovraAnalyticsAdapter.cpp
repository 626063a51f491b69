#include "analytics/KovraAnalyticsAdapter.h"

#include "analytics/KovraAnalyticsAPI.h"
#include "core/KovraDeviceInfo.h"
#include "engine/SceneObject.h"

namespace Kovra::SDK {

namespace {

KovraAnalyticsAPI& Api() { return *SingletonComponent<KovraAnalyticsAPI>::Instance(); }

}  // namespace

void KovraAnalyticsAdapter::Init() { Engine::SceneObject::Create("KovraAnalyticsAPI")->Add<KovraAnalyticsAPI>(); }

void KovraAnalyticsAdapter::SetSuperProperties(const std::string& channelId, const std::string& channelName,
                                               const std::string& cpsChannelId) {
    KovraAnalyticsAPI& api = Api();
    api.SetChannelId(channelId);
    api.SetChannelName(channelName);
    api.SetCpsChannelId(cpsChannelId);
}

void KovraAnalyticsAdapter::SetSuperProperties(uint32_t serverId, const std::string& serverName) {
    KovraAnalyticsAPI& api = Api();
    api.SetServerId(serverId);
    api.SetServerName(serverName);
}

void KovraAnalyticsAdapter::SetSuperProperties(uint64_t roleId, const std::string& roleName, int32_t machineLevel,
                                               int32_t biochemicalLevel, int32_t vipLevel) {
    KovraAnalyticsAPI& api = Api();
    api.SetRoleId(roleId);
    api.SetRoleName(roleName);
    api.SetMachineLevel(machineLevel);
    api.SetBiochemicalLevel(biochemicalLevel);
    api.SetVipLevel(vipLevel);
}

SdkTextMap KovraAnalyticsAdapter::BuildClientStartForm(const std::string& eventId, const std::string& eventName) {
    const KovraAnalyticsAPI& api = Api();
    SdkTextMap form;
    form.Add("tempUid", KovraDeviceInfo::Instance().DeviceId());
    form.Add("client_event_id", eventId);
    form.Add("client_event_name", eventName);
    form.Add("client_event_fail_code", "0");
    form.Add("client_event_fail_msg", "OK");
    const auto addWhenSet = [&](const char* key, const std::string& value) {
        if (!value.empty()) form.Add(key, value);
    };
    addWhenSet("channel_id", api.ChannelId());
    addWhenSet("channel_name", api.ChannelName());
    addWhenSet("cps_channel_id", api.CpsChannelId());
    addWhenSet("account", api.Account());
    return form;
}

void KovraAnalyticsAdapter::ClientStartEvent(const std::string& eventId, const std::string& eventName) {
    Api().TrackEvent(BuildClientStartForm(eventId, eventName));
}

}  // namespace Kovra::SDK
