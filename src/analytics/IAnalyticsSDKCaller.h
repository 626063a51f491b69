#pragma once
// An analytics back end as the helper forwards to it.
#include <cstdint>
#include <string>

namespace Kovra::SDK {

class IAnalyticsSDKCaller {
public:
    virtual ~IAnalyticsSDKCaller() = default;

    virtual void Init() = 0;
    virtual void Login(const std::string& id) = 0;
    virtual void SetSuperProperties(const std::string& channelId, const std::string& channelName,
                                    const std::string& cpsChannelId) = 0;
    virtual void SetSuperProperties(uint32_t serverId, const std::string& serverName) = 0;
    virtual void SetSuperProperties(uint64_t roleId, const std::string& roleName, int32_t machineLevel,
                                    int32_t biochemicalLevel, int32_t vipLevel) = 0;
    virtual void ClientStartEvent(const std::string& eventId, const std::string& eventName) = 0;
    virtual void HeartbeatEvent() = 0;
};

}  // namespace Kovra::SDK
