#pragma once
// Forwards every analytics call to each adapter in its list, in list order.
// This build registers no adapter, so every call ends without effect.
#include <vector>

#include "analytics/IAnalyticsSDKCaller.h"
#include "core/Singleton.h"

namespace Kovra::SDK {

class AnalyticsSDKHelper : public Singleton<AnalyticsSDKHelper>, public IAnalyticsSDKCaller {
public:
    AnalyticsSDKHelper() { _adapters.clear(); }

    // Both the singleton's first-access hook and the back-end operation.
    void Init() override;
    void Login(const std::string& id) override;
    void SetSuperProperties(const std::string& channelId, const std::string& channelName,
                            const std::string& cpsChannelId) override;
    void SetSuperProperties(uint32_t serverId, const std::string& serverName) override;
    void SetSuperProperties(uint64_t roleId, const std::string& roleName, int32_t machineLevel,
                            int32_t biochemicalLevel, int32_t vipLevel) override;
    void ClientStartEvent(const std::string& eventId, const std::string& eventName) override;
    void HeartbeatEvent() override;

private:
    inline static std::vector<IAnalyticsSDKCaller*> _adapters;
};

}  // namespace Kovra::SDK
