#pragma once
// Channel, server and role properties for analytics, and a track routine that
// sends nothing in this build. When it wakes it keeps its own object across
// scene loads; for the instance on the shared singleton host, that keeps the
// host and every singleton component on it.
#include <cstdint>
#include <string>

#include "core/SingletonComponent.h"
#include "engine/Routine.h"
#include "sdk/SdkMaps.h"

namespace Kovra {

class KovraAnalyticsAPI : public SingletonComponent<KovraAnalyticsAPI> {
public:
    const std::string& ChannelId() const { return channelId_; }
    void SetChannelId(std::string v) { channelId_ = std::move(v); }
    const std::string& ChannelName() const { return channelName_; }
    void SetChannelName(std::string v) { channelName_ = std::move(v); }
    const std::string& CpsChannelId() const { return cpsChannelId_; }
    void SetCpsChannelId(std::string v) { cpsChannelId_ = std::move(v); }
    const std::string& Account() const { return account_; }
    void SetAccount(std::string v) { account_ = std::move(v); }
    const std::string& AccountId() const { return accountId_; }
    void SetAccountId(std::string v) { accountId_ = std::move(v); }
    uint32_t UserId() const { return userId_; }
    void SetUserId(uint32_t v) { userId_ = v; }
    uint32_t ServerId() const { return serverId_; }
    void SetServerId(uint32_t v) { serverId_ = v; }
    const std::string& ServerName() const { return serverName_; }
    void SetServerName(std::string v) { serverName_ = std::move(v); }
    uint64_t RoleId() const { return roleId_; }
    void SetRoleId(uint64_t v) { roleId_ = v; }
    const std::string& RoleName() const { return roleName_; }
    void SetRoleName(std::string v) { roleName_ = std::move(v); }
    int32_t MachineLevel() const { return machineLevel_; }
    void SetMachineLevel(int32_t v) { machineLevel_ = v; }
    int32_t BiochemicalLevel() const { return biochemicalLevel_; }
    void SetBiochemicalLevel(int32_t v) { biochemicalLevel_ = v; }
    int32_t VipLevel() const { return vipLevel_; }
    void SetVipLevel(int32_t v) { vipLevel_ = v; }

    // Starts the track routine with the form; it ends at its first step.
    void TrackEvent(SDK::SdkTextMap forms);

protected:
    void OnWake() override;

private:
    // No upload exists in this build.
    static Engine::Routine TrackEventRoutine(SDK::SdkTextMap forms);

    std::string channelId_;
    std::string channelName_;
    std::string cpsChannelId_;
    std::string account_;
    std::string accountId_;
    uint32_t userId_ = 0;
    uint32_t serverId_ = 0;
    std::string serverName_;
    uint64_t roleId_ = 0;
    std::string roleName_;
    int32_t machineLevel_ = 0;
    int32_t biochemicalLevel_ = 0;
    int32_t vipLevel_ = 0;
};

}  // namespace Kovra
