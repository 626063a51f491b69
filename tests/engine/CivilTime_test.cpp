/*
 * Converts between Unix milliseconds, calendar fields and two tick counts, and checks the results
 * against known instants and against each other. The table pins exact values, the day-by-day walk
 * covers what lies between them, and the last tests cover fields outside their range and the tick
 * epochs.
 */
#include "engine/CivilTime.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Weekdays count from Sunday as 0, so Thursday, 1 January 1970, is 4. Instants before the epoch
// must round down: -1 ms is the last millisecond of 1969, not of 1970.
struct KnownInstant {
    int64_t unixMillis;
    CivilTime civil;
    int32_t dayOfWeek;
};

// Epoch edges, leap days (2000 is a leap year, 2100 is not) and both ends of four-digit years.
const KnownInstant kKnownInstants[] = {
    {0, {1970, 1, 1, 0, 0, 0, 0}, 4},
    {-1, {1969, 12, 31, 23, 59, 59, 999}, 3},
    {951782400000, {2000, 2, 29, 0, 0, 0, 0}, 2},
    {1700000000123, {2023, 11, 14, 22, 13, 20, 123}, 2},
    {4107542399999, {2100, 2, 28, 23, 59, 59, 999}, 0},
    {4107542400000, {2100, 3, 1, 0, 0, 0, 0}, 1},
    {-11644473600000, {1601, 1, 1, 0, 0, 0, 0}, 1},
    {-62135596800000, {1, 1, 1, 0, 0, 0, 0}, 1},
    {253402300799999, {9999, 12, 31, 23, 59, 59, 999}, 5},
};

TEST(CivilTimeTest, KnownInstantsConvertBothWays) {
    for (const KnownInstant& known : kKnownInstants) {
        SCOPED_TRACE(known.unixMillis);
        EXPECT_EQ(CivilFromUnixMillis(known.unixMillis), known.civil);
        EXPECT_EQ(UnixMillisFromCivil(known.civil), known.unixMillis);
        EXPECT_EQ(DayOfWeek(known.unixMillis), known.dayOfWeek);
        EXPECT_EQ(DayOfWeek(known.civil), known.dayOfWeek);
    }
}

// Walks day by day across era and century edges: every date follows the one before it.
TEST(CivilTimeTest, ConsecutiveDaysStayConsistentFarFromTheEpoch) {
    constexpr int64_t kDay = 86400000;
    // Starting at noon keeps a small error from hiding at a day boundary, and the hour check below
    // would show any drift. The walk covers about a million days.
    const int64_t first = UnixMillisFromCivil({-401, 1, 1, 12, 0, 0, 0});
    const int64_t last = UnixMillisFromCivil({2401, 12, 31, 12, 0, 0, 0});
    // The day before the first one gives the first pass something to compare with.
    CivilTime previous = CivilFromUnixMillis(first - kDay);
    for (int64_t millis = first; millis <= last; millis += kDay) {
        const CivilTime civil = CivilFromUnixMillis(millis);
        ASSERT_EQ(UnixMillisFromCivil(civil), millis);
        const bool nextDay = civil.year == previous.year && civil.month == previous.month &&
                             civil.day == previous.day + 1;
        const bool nextMonth = civil.year == previous.year && civil.month == previous.month + 1 && civil.day == 1;
        // Years must rise by exactly one, so year 0 exists between -1 and 1.
        const bool nextYear = civil.year == previous.year + 1 && civil.month == 1 && civil.day == 1 &&
                              previous.month == 12 && previous.day == 31;
        ASSERT_TRUE(nextDay || nextMonth || nextYear) << civil.year << "-" << civil.month << "-" << civil.day;
        ASSERT_EQ(civil.hour, 12);
        previous = civil;
    }
}

// Month 0 is December of the year before, and day 0 is the last day of the month before, here 29
// February because 2024 is a leap year.
TEST(CivilTimeTest, OutOfRangeFieldsCarryOver) {
    EXPECT_EQ(UnixMillisFromCivil({2023, 13, 1, 0, 0, 0, 0}), UnixMillisFromCivil({2024, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(UnixMillisFromCivil({2024, 0, 1, 0, 0, 0, 0}), UnixMillisFromCivil({2023, 12, 1, 0, 0, 0, 0}));
    EXPECT_EQ(UnixMillisFromCivil({2024, 3, 0, 0, 0, 0, 0}), UnixMillisFromCivil({2024, 2, 29, 0, 0, 0, 0}));
    EXPECT_EQ(UnixMillisFromCivil({2024, 1, 1, 25, 0, 0, 0}), UnixMillisFromCivil({2024, 1, 2, 1, 0, 0, 0}));
}

TEST(CivilTimeTest, TickCountsShareOneEpoch) {
    EXPECT_EQ(FileTimeFromUnixMillis(0), kUnixEpochFileTime);
    EXPECT_EQ(FileTimeFromUnixMillis(-11644473600000), 0);
    EXPECT_EQ(FileTimeFromUnixMillis(1), kUnixEpochFileTime + kTicksPerMillisecond);
    EXPECT_EQ(TicksFromCivil({1, 1, 1, 0, 0, 0, 0}), 0);
    EXPECT_EQ(TicksFromCivil({1970, 1, 1, 0, 0, 0, 0}), kUnixEpochTicks);
    // The file time count starts in 1601 and the other in year 1, so the gap between their Unix
    // epoch constants must be the ticks up to 1601.
    EXPECT_EQ(TicksFromCivil({1601, 1, 1, 0, 0, 0, 0}), kUnixEpochTicks - kUnixEpochFileTime);
    // That is 315,537,897,599,999 ms since year 1, at 10,000 ticks each.
    EXPECT_EQ(TicksFromCivil({9999, 12, 31, 23, 59, 59, 999}), 3155378975999990000);
}

}  // namespace
}  // namespace Engine
