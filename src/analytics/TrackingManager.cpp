/*
 * Builds the field map sent with common events from one long-lived base record. InitLogBaseInfo
 * fills that record from the SDK's system information, the clock, the zone and the host name;
 * EventLog_Common then refreshes the keys that change per event, copies the record into the
 * caller's map, lets the hook edit the result and passes it to the SDK facade. The record is
 * shared state that nothing here locks. A rebuild clears it, so a world id set earlier has to be
 * set again afterwards.
 */
#include "analytics/TrackingManager.h"

#include <charconv>

#include "core/AppSettings.h"
#include "engine/AppInfo.h"
#include "engine/EngineLog.h"
#include "engine/Errors.h"
#include "engine/Format.h"
#include "engine/Runtime.h"
#include "engine/TimeZone.h"
#include "sdk/SdkZuvo.h"

using Engine::EngineLog;
using Kovra::SDK::SdkTextMap;
using Kovra::SDK::SdkValue;
using Kovra::SDK::SdkValueMap;

namespace {

bool SdkEnabled() { return Kovra::AppSettings::Instance().EnableSdk(); }

// Absent entry settings count as another SDK type, so the answer is false before they are loaded.
bool IsWunoSdk() {
    const auto& settings = Kovra::AppSettings::Instance().AppEntrySettings();
    return settings && settings->SdkType == AppEntrySettings::ESdkType::WunoSdk;
}

// A key of the system information: its text, or none when it has no value.
SdkValue ValueOf(const std::optional<std::string>& text) { return text ? SdkValue(*text) : SdkValue(); }

// The keys every record needs; one the system information lacks is empty text.
SdkValue RequiredText(const SdkTextMap& info, std::string_view key) {
    // Two layers are told apart: a missing key gives empty text, while a key that is present
    // without a value stays valueless and is later skipped by the merge.
    const auto* found = info.Find(key);
    return found ? ValueOf(*found) : SdkValue(std::string());
}

SdkValue OptionalText(const SdkTextMap& info, std::string_view key) {
    const auto* found = info.Find(key);
    return found ? ValueOf(*found) : SdkValue();
}

// An optional minus sign, then digits; nothing else.
int32_t ParseOffsetMinutes(std::string_view field) {
    int32_t value = 0;
    const char* last = field.data() + field.size();
    // from_chars skips no blanks and takes no plus sign, so " 60" and "+60" fail. For "60x" it
    // reads 60 but stops at the x, and the comparison of end with last rejects the field.
    const auto [end, error] = std::from_chars(field.data(), last, value);
    if (field.empty() || error != std::errc() || end != last)
        throw Engine::FormatError("the offset field \"" + std::string(field) + "\" is not a whole number of minutes");
    return value;
}

}  // namespace

void TrackingManager::InitLogBaseInfo() {
    if (!SdkEnabled()) return;
    const SdkTextMap info = Kovra::SDK::SdkZuvo::current().GetSystemInfo();
    Engine::Runtime& runtime = Engine::Runtime::Current();
    // One reading serves both "msec" and "dtime", so the two describe the same instant.
    const int64_t now = runtime.Wall().UtcNowUnixMillis();

    logBaseInfo.Clear();
    for (const char* key : {"m2", "appid", "version", "gamechannel", "os_version", "package_name", "region", "language",
                            "model", "resolution", "network"})
        logBaseInfo.Set(key, RequiredText(info, key));
    logBaseInfo.Set("uid", OptionalText(info, "uid"));
    // Valueless keys such as this one are held in the record but not merged; UpdateLogBaseInfo
    // supplies the user id and the event name and step before each common event.
    logBaseInfo.Set("userid", SdkValue());
    logBaseInfo.Set("deviceid", Engine::App::DeviceUniqueIdentifier());
    logBaseInfo.Set("roleid", SdkValue());
    logBaseInfo.Set("msec", std::to_string(DateTimeToTimeStamp(now)));
    logBaseInfo.Set("dtime", FormatDateTime(Engine::LocalCivil(runtime.Zone(), now)));
    logBaseInfo.Set("timezone", GetTimeZone());
    logBaseInfo.Set("logname", SdkValue());
    logBaseInfo.Set("stepnumid", SdkValue());
    logBaseInfo.Set("logsrc", std::string("client"));
    logBaseInfo.Set("normversion", std::string("v1.0"));
    // Read only here, so a later change of the GM flag reaches the record at the next rebuild.
    logBaseInfo.Set("test", Kovra::AppSettings::Instance().EnableGM() ? 1 : 0);
    logBaseInfo.Set("ip", GetLocalIPv4());
    // Filled only by the game logic's own maps or hook handlers.
    for (const char* key : {"Episode", "role_level", "stamina", "diamond", "gold", "hit_point", "attack"})
        logBaseInfo.Set(key, SdkValue());
    if (IsWunoSdk()) logBaseInfo.Set("oaid", OptionalText(info, "oaid"));
}

void TrackingManager::EventLog_Common(const std::string& eventId, const std::string& stepNumId, SdkValueMap& dic) {
    if (!SdkEnabled()) return;
    // The order matters: the record is refreshed before it is merged, and the hook runs last so
    // that its handlers see the complete map and their edits are what gets sent.
    UpdateLogBaseInfo(eventId, stepNumId);
    ContactEventDic(dic);
    if (!CombineTrackWithLoginFinishEvent.IsEmpty()) CombineTrackWithLoginFinishEvent.Raise(dic);
    Kovra::SDK::SdkZuvo::current().CommonEvent(eventId, &dic);
}

void TrackingManager::EventLog_Special(const std::string& eventId) {
    if (!SdkEnabled()) return;
    Kovra::SDK::SdkZuvo::current().SpecialEvent(eventId, nullptr);
}

void TrackingManager::SetWorldId(int32_t worldId) { logBaseInfo.Set("serverid", std::to_string(worldId)); }

void TrackingManager::UpdateLogBaseInfo(const std::string& eventId, const std::string& stepNumId) {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    logBaseInfo.Set("logname", eventId);
    logBaseInfo.Set("stepnumid", stepNumId);
    // One reading of the clock for all three.
    const int64_t now = runtime.Wall().UtcNowUnixMillis();
    const std::string dateTime = FormatDateTime(Engine::LocalCivil(runtime.Zone(), now));
    logBaseInfo.Set("msec", std::to_string(DateTimeToTimeStamp(now)));
    logBaseInfo.Set("dtime", dateTime);
    logBaseInfo.Set("mtime", dateTime);
    const SdkTextMap info = Kovra::SDK::SdkZuvo::current().GetSystemInfo();
    logBaseInfo.Set("uid", OptionalText(info, "uid"));
    logBaseInfo.Set("userid", OptionalText(info, "userid"));
    // Without an "oaid" key the earlier value stays, whereas "uid" and "userid" above lose theirs
    // when the system information lacks them.
    if (IsWunoSdk() && info.ContainsKey("oaid")) logBaseInfo.Set("oaid", OptionalText(info, "oaid"));
}

void TrackingManager::ContactEventDic(SdkValueMap& dic) const {
    // A key the caller put in without a value still counts as present, so the record does not fill
    // it.
    for (const auto& [key, value] : logBaseInfo)
        if (Kovra::SDK::HasValue(value) && !dic.ContainsKey(key)) dic.Add(key, value);
}

// With the same offset at both dates the offsets cancel: in a zone at +8 hours throughout, the
// result is the UTC input. If the zone was at +1 hour in 1970 and is at +2 now, the result is one
// hour ahead of it.
int64_t TrackingManager::DateTimeToTimeStamp(int64_t utcUnixMillis) {
    const Engine::TimeZoneSource& zone = Engine::Runtime::Current().Zone();
    // Both readings are local wall-clock ticks, each with the zone's offset of its own date.
    const int64_t nowTicks = Engine::TicksFromCivil(Engine::LocalCivil(zone, utcUnixMillis));
    const int64_t epochTicks = Engine::TicksFromCivil(Engine::LocalCivil(zone, 0));
    return (nowTicks - epochTicks) / Engine::kTicksPerMillisecond;
}

// For example, 2568 is written as 2025, while 2566 is left as it is.
std::string TrackingManager::FormatDateTime(const Engine::CivilTime& local) {
    // Clocks set to the Buddhist calendar report years 543 ahead.
    const int32_t year = local.year >= 2567 ? local.year - 543 : local.year;
    return Engine::Format("{0:0000}-{1:00}-{2:00} {3:00}:{4:00}:{5:00}", year, local.month, local.day, local.hour,
                          local.minute, local.second);
}

int32_t TrackingManager::GetTimeZone() {
    const Engine::TimeZoneSource& zone = Engine::Runtime::Current().Zone();
    try {
        const std::string text = zone.Serialized();
        EngineLog::Info("GetTimeZone:strTimeZone is " + text);
        // The offset is the second field of the semicolon-separated text, and the last field may
        // lack a closing semicolon. For "X;480;Y" the separators are at 1 and 5, the field is
        // "480" and the result is 8.
        const size_t first = text.find(';');
        if (first == std::string::npos) throw Engine::FormatError("the zone text has no offset field");
        const size_t second = text.find(';', first + 1);
        const std::string_view field = std::string_view(text).substr(
            first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        // Integer division drops the part hour: 330 minutes give 5 and -210 give -3.
        return ParseOffsetMinutes(field) / 60;
    } catch (const std::exception& error) {
        EngineLog::Error(Engine::Format("{0}: get time zone error,timezon info is {1}", "GetTimeZone",
                                        zone.DisplayName()));
        EngineLog::Error(std::string("ex is ") + error.what());
        return 8;
    }
}

std::string TrackingManager::GetLocalIPv4() {
    try {
        const Engine::HostResolver& resolver = Engine::Runtime::Current().Resolver();
        // Addresses of other families are passed over; a list without IPv4 and a failed lookup
        // both end at the fallback below.
        for (const auto& address : resolver.Resolve(resolver.HostName()))
            if (address.family == 4) return address.text;
    } catch (const std::exception&) {
        // An address the record can do without; the start-up must go on.
    }
    return "0.0.0.0";
}
