#include "analytics/AnalyticsSDKHelper.h"

namespace Kovra::SDK {

void AnalyticsSDKHelper::Init() {
    for (auto* adapter : _adapters) adapter->Init();
}

void AnalyticsSDKHelper::Login(const std::string& id) {
    for (auto* adapter : _adapters) adapter->Login(id);
}

void AnalyticsSDKHelper::SetSuperProperties(const std::string& channelId, const std::string& channelName,
                                            const std::string& cpsChannelId) {
    for (auto* adapter : _adapters) adapter->SetSuperProperties(channelId, channelName, cpsChannelId);
}

void AnalyticsSDKHelper::SetSuperProperties(uint32_t serverId, const std::string& serverName) {
    for (auto* adapter : _adapters) adapter->SetSuperProperties(serverId, serverName);
}

void AnalyticsSDKHelper::SetSuperProperties(uint64_t roleId, const std::string& roleName, int32_t machineLevel,
                                            int32_t biochemicalLevel, int32_t vipLevel) {
    for (auto* adapter : _adapters)
        adapter->SetSuperProperties(roleId, roleName, machineLevel, biochemicalLevel, vipLevel);
}

void AnalyticsSDKHelper::ClientStartEvent(const std::string& eventId, const std::string& eventName) {
    for (auto* adapter : _adapters) adapter->ClientStartEvent(eventId, eventName);
}

void AnalyticsSDKHelper::HeartbeatEvent() {
    for (auto* adapter : _adapters) adapter->HeartbeatEvent();
}

}  // namespace Kovra::SDK
