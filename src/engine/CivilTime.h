#pragma once
// Calendar date and time of day in the proleptic Gregorian calendar, and the
// tick counts other systems use for an instant.
#include <cstdint>

namespace Engine {

struct CivilTime {
    int32_t year = 1970;
    int32_t month = 1;  // 1-12
    int32_t day = 1;    // 1-31
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int32_t millisecond = 0;

    friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

// 100 ns ticks.
constexpr int64_t kTicksPerMillisecond = 10000;
// 1970-01-01 in ticks since 1601-01-01 UTC.
constexpr int64_t kUnixEpochFileTime = 116444736000000000;
// 1970-01-01 in ticks since 0001-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000;

CivilTime CivilFromUnixMillis(int64_t unixMillis);
// Fields out of their range carry over (month 13 is January of the next year,
// day 0 the last day of the previous month), so a date can be stepped by a field.
int64_t UnixMillisFromCivil(const CivilTime& civil);

// 0 = Sunday ... 6 = Saturday.
int32_t DayOfWeek(int64_t unixMillis);
int32_t DayOfWeek(const CivilTime& civil);

// Ticks since 1601-01-01 UTC.
int64_t FileTimeFromUnixMillis(int64_t unixMillis);
// Ticks since 0001-01-01 of the same calendar reading.
int64_t TicksFromCivil(const CivilTime& civil);

}  // namespace Engine
