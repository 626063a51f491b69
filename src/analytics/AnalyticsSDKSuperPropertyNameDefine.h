#pragma once
// The property names an analytics back end uses; whoever builds one supplies them.
#include <string>

namespace Kovra::SDK {

class AnalyticsSDKSuperPropertyNameDefine {
public:
    AnalyticsSDKSuperPropertyNameDefine(std::string channelId, std::string channelName, std::string cpsChannelId,
                                        std::string serverId, std::string serverName, std::string roleId,
                                        std::string roleName, std::string roleLevelMachine,
                                        std::string roleLevelBiochemical, std::string roleVipLevel,
                                        std::string eventTime)
        : channelId_(std::move(channelId)),
          channelName_(std::move(channelName)),
          cpsChannelId_(std::move(cpsChannelId)),
          serverId_(std::move(serverId)),
          serverName_(std::move(serverName)),
          roleId_(std::move(roleId)),
          roleName_(std::move(roleName)),
          roleLevelMachine_(std::move(roleLevelMachine)),
          roleLevelBiochemical_(std::move(roleLevelBiochemical)),
          roleVipLevel_(std::move(roleVipLevel)),
          eventTime_(std::move(eventTime)) {}

    const std::string& ChannelId() const { return channelId_; }
    const std::string& ChannelName() const { return channelName_; }
    const std::string& CpsChannelId() const { return cpsChannelId_; }
    const std::string& ServerId() const { return serverId_; }
    const std::string& ServerName() const { return serverName_; }
    const std::string& RoleId() const { return roleId_; }
    const std::string& RoleName() const { return roleName_; }
    const std::string& RoleLevelMachine() const { return roleLevelMachine_; }
    const std::string& RoleLevelBiochemical() const { return roleLevelBiochemical_; }
    const std::string& RoleVipLevel() const { return roleVipLevel_; }
    const std::string& EventTime() const { return eventTime_; }

private:
    std::string channelId_;
    std::string channelName_;
    std::string cpsChannelId_;
    std::string serverId_;
    std::string serverName_;
    std::string roleId_;
    std::string roleName_;
    std::string roleLevelMachine_;
    std::string roleLevelBiochemical_;
    std::string roleVipLevel_;
    std::string eventTime_;
};

}  // namespace Kovra::SDK
