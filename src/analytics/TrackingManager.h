#pragma once
// The event log of the shell and the game logic. It keeps one base record
// (build, device, player, time), merges it into every common event, lets the
// game logic add fields through one hook, and hands the event to the SDK
// facade. While the SDK is disabled it builds no record and sends nothing;
// only SetWorldId still writes into the record.
#include <cstdint>
#include <string>

#include "core/Singleton.h"
#include "engine/CivilTime.h"
#include "engine/Delegate.h"
#include "sdk/SdkMaps.h"

class TrackingManager : public Kovra::Singleton<TrackingManager> {
public:
    // The event's field map; a handler may add, change or remove fields, or
    // assign another map in its place.
    using CombineTrackWithLoginFinish = Engine::Delegate<void(Kovra::SDK::SdkValueMap& dictionary)>;

    // Rebuilds the base record from scratch (dropping "mtime" and "serverid").
    void InitLogBaseInfo();
    // Refreshes the per-event keys, merges the record into `dic` (the caller's
    // keys win, keys without a value are skipped), raises the hook and sends.
    // `dic` is changed in place. A handler's exception ends the call unsent.
    void EventLog_Common(const std::string& eventId, const std::string& stepNumId, Kovra::SDK::SdkValueMap& dic);
    // The bare event, without record or hook.
    void EventLog_Special(const std::string& eventId);
    // "serverid" = the world id's text, whether or not the SDK is enabled.
    void SetWorldId(int32_t worldId);

    // Handlers run in the order they were added.
    void AddCombineTrackWithLoginFinish(CombineTrackWithLoginFinish handler) {
        CombineTrackWithLoginFinishEvent.Add(std::move(handler));
    }
    void RemoveCombineTrackWithLoginFinish(const CombineTrackWithLoginFinish& handler) {
        CombineTrackWithLoginFinishEvent.Remove(handler);
    }

    // The local zone's standard offset in whole hours, truncated toward zero;
    // 8 (with two error lines) when the zone's text cannot be read.
    static int32_t GetTimeZone();

    const Kovra::SDK::SdkValueMap& LogBaseInfo() const { return logBaseInfo; }

protected:
    void Release() override { logBaseInfo.Clear(); }

private:
    friend class Kovra::Singleton<TrackingManager>;
    TrackingManager() = default;

    void UpdateLogBaseInfo(const std::string& eventId, const std::string& stepNumId);
    void ContactEventDic(Kovra::SDK::SdkValueMap& dic) const;

    // Local wall-clock time in ms minus the local wall-clock reading of the Unix epoch.
    static int64_t DateTimeToTimeStamp(int64_t utcUnixMillis);
    // "yyyy-MM-dd HH:mm:ss"; a year of 2567 or later is written less 543.
    static std::string FormatDateTime(const Engine::CivilTime& local);
    // The first IPv4 address of this device's host name; "0.0.0.0" when there is none.
    static std::string GetLocalIPv4();

    Engine::Event<void(Kovra::SDK::SdkValueMap&)> CombineTrackWithLoginFinishEvent;
    Kovra::SDK::SdkValueMap logBaseInfo;
};
