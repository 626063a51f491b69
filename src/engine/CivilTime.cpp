/*
 * Converts between milliseconds since 1970 and calendar fields with integer arithmetic alone, and
 * derives weekdays and tick counts from those conversions. An instant is split into whole days and
 * a remainder within the day, and floor division keeps that remainder non-negative before 1970
 * too. No time zone is applied, so a reading is in whatever zone its milliseconds were counted in.
 */
#include "engine/CivilTime.h"

namespace Engine {

namespace {

constexpr int64_t kMillisPerDay = 86400000;

// Rounds toward negative infinity, so instants before 1970 land on the right day.
constexpr int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    // For a = -1 and b = 86400000 plain division gives 0; the remainder is non-zero and the signs
    // differ, so the result is -1, the day before the epoch.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

constexpr int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

// Days since 1970-01-01.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
    // Month 0 gives FloorDiv(-1, 12) = -1 and FloorMod(-1, 12) + 1 = 12, December of the year
    // before.
    year += FloorDiv(month - 1, 12);
    month = FloorMod(month - 1, 12) + 1;
    // Days-from-civil over 400-year eras, with the year starting in March so the
    // leap day falls at its end.
    year -= month <= 2 ? 1 : 0;
    const int64_t era = FloorDiv(year, 400);
    const int64_t yearOfEra = year - era * 400;
    // Counts the days before the month in a year that starts in March: April is index 1, and (153
    // + 2) / 5 = 31.
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // The day is added outside the era arithmetic, so zero, negative or large values just shift
    // the result.
    return era * 146097 + dayOfEra - 719468 + (day - 1);
}

}  // namespace

CivilTime CivilFromUnixMillis(int64_t unixMillis) {
    const int64_t days = FloorDiv(unixMillis, kMillisPerDay);
    const int64_t msOfDay = unixMillis - days * kMillisPerDay;

    const int64_t z = days + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t dayOfEra = z - era * 146097;
    // Leap days are taken out before dividing by 365. Day 1460 of an era, a 29 February, becomes
    // 1459 and stays in year 3 instead of opening year 4.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    // January and February close a March-based year, so they get the next calendar year.
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);

    CivilTime civil;
    civil.year = static_cast<int32_t>(year);
    civil.month = static_cast<int32_t>(month);
    civil.day = static_cast<int32_t>(day);
    civil.hour = static_cast<int32_t>(msOfDay / 3600000);
    civil.minute = static_cast<int32_t>(msOfDay / 60000 % 60);
    civil.second = static_cast<int32_t>(msOfDay / 1000 % 60);
    civil.millisecond = static_cast<int32_t>(msOfDay % 1000);
    return civil;
}

int64_t UnixMillisFromCivil(const CivilTime& civil) {
    const int64_t days = DaysFromCivil(civil.year, civil.month, civil.day);
    return days * kMillisPerDay + static_cast<int64_t>(civil.hour) * 3600000 +
           static_cast<int64_t>(civil.minute) * 60000 + static_cast<int64_t>(civil.second) * 1000 +
           civil.millisecond;
}

// Day 0 gives 4, Thursday; day -1 gives 3, because the floor forms never yield a negative weekday.
int32_t DayOfWeek(int64_t unixMillis) {
    // 1970-01-01 was a Thursday.
    return static_cast<int32_t>(FloorMod(FloorDiv(unixMillis, kMillisPerDay) + 4, 7));
}

int32_t DayOfWeek(const CivilTime& civil) { return DayOfWeek(UnixMillisFromCivil(civil)); }

int64_t FileTimeFromUnixMillis(int64_t unixMillis) {
    return kUnixEpochFileTime + unixMillis * kTicksPerMillisecond;
}

int64_t TicksFromCivil(const CivilTime& civil) {
    return kUnixEpochTicks + UnixMillisFromCivil(civil) * kTicksPerMillisecond;
}

}  // namespace Engine
