#pragma once
// The analytics adapter of this build: it keeps the channel, server and role
// properties on the analytics API component and builds the client-start form,
// which the API's track routine does not send.
//
// Init (the first access) makes its own "KovraAnalyticsAPI" object; the other
// operations use SingletonComponent<KovraAnalyticsAPI>::Instance(), a second
// component on the shared singleton host.
#include "analytics/IAnalyticsSDKCaller.h"
#include "core/Singleton.h"
#include "sdk/SdkMaps.h"

namespace Kovra::SDK {

class KovraAnalyticsAdapter : public Singleton<KovraAnalyticsAdapter>, public IAnalyticsSDKCaller {
public:
    void Init() override;
    void Login(const std::string& /*id*/) override {}
    void SetSuperProperties(const std::string& channelId, const std::string& channelName,
                            const std::string& cpsChannelId) override;
    void SetSuperProperties(uint32_t serverId, const std::string& serverName) override;
    void SetSuperProperties(uint64_t roleId, const std::string& roleName, int32_t machineLevel,
                            int32_t biochemicalLevel, int32_t vipLevel) override;
    void ClientStartEvent(const std::string& eventId, const std::string& eventName) override;
    void HeartbeatEvent() override {}

    // The client-start form: "tempUid", the event, "0" and "OK", then the
    // channel and account properties that are not empty.
    static SdkTextMap BuildClientStartForm(const std::string& eventId, const std::string& eventName);
};

}  // namespace Kovra::SDK
