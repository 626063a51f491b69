#pragma once
// The local time zone: offsets from UTC at an instant, and the zone's
// serialised text "id;baseOffsetMinutes;displayName;standardName;daylightName;".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/CivilTime.h"

namespace Engine {

class TimeZoneSource {
public:
    virtual ~TimeZoneSource() = default;
    // Total offset from UTC at that instant, daylight saving included.
    virtual int32_t OffsetMinutesAt(int64_t utcUnixMillis) const = 0;
    // Standard-time offset.
    virtual int32_t BaseOffsetMinutes() const = 0;
    virtual std::string Serialized() const = 0;
    // "(UTC+08:00) Asia/Shanghai".
    virtual std::string DisplayName() const = 0;
};

// Calendar reading of the zone's clocks at a UTC instant.
CivilTime LocalCivil(const TimeZoneSource& zone, int64_t utcUnixMillis);

// "(UTC+05:30) <id>", "(UTC-03:30) <id>", "(UTC+00:00) <id>".
std::string ZoneDisplayName(int32_t baseOffsetMinutes, std::string_view id);
std::string SerializeZone(std::string_view id, int32_t baseOffsetMinutes, std::string_view displayName,
                          std::string_view standardName, std::string_view daylightName);

// Daylight saving from the local standard date startMonth/startDay (included)
// to endMonth/endDay (excluded) of each year; a start after the end wraps over
// the new year, as in the southern hemisphere.
struct DstRule {
    int32_t startMonth = 3;
    int32_t startDay = 1;
    int32_t endMonth = 11;
    int32_t endDay = 1;
    int32_t deltaMinutes = 60;
};

// A zone with a fixed rule, for tests.
class FixedRulesZone final : public TimeZoneSource {
public:
    FixedRulesZone(std::string id, int32_t baseOffsetMinutes, std::optional<DstRule> dst = std::nullopt);

    int32_t OffsetMinutesAt(int64_t utcUnixMillis) const override;
    int32_t BaseOffsetMinutes() const override { return baseOffsetMinutes_; }
    std::string Serialized() const override;
    std::string DisplayName() const override;

    // Replaces the serialised text, so callers can be fed malformed zones.
    void SetSerialized(std::string text) { serialized_ = std::move(text); }
    void SetDisplayName(std::string name) { displayName_ = std::move(name); }
    // Both default to the id.
    void SetAbbreviations(std::string standardName, std::string daylightName);

private:
    std::string id_;
    int32_t baseOffsetMinutes_;
    std::optional<DstRule> dst_;
    std::optional<std::string> serialized_;
    std::optional<std::string> displayName_;
    std::string standardName_;
    std::string daylightName_;
};

// The process's local zone, from the TZ variable and the system's zone data;
// read afresh on every call, so a change of TZ shows at once.
class PosixZone final : public TimeZoneSource {
public:
    // The standard offset is taken from the year of the reference instant.
    PosixZone();
    explicit PosixZone(int64_t referenceUnixMillis) : referenceUnixMillis_(referenceUnixMillis) {}

    int32_t OffsetMinutesAt(int64_t utcUnixMillis) const override;
    int32_t BaseOffsetMinutes() const override;
    std::string Serialized() const override;
    std::string DisplayName() const override;

    // "Asia/Shanghai": TZ (a zone file path reduced to its name), else
    // /etc/timezone, else the /etc/localtime link, else "UTC".
    std::string Id() const;

private:
    int64_t referenceUnixMillis_;
};

}  // namespace Engine
