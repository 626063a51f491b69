/*
 * Checks two kinds of time zone, one driven by rules given in code and one that follows the TZ
 * environment variable, along with the conversion of an instant to local clock time and the text
 * forms of a zone. Instants are UTC milliseconds since 1970 and offsets are minutes east of UTC.
 * Tests of the TZ-driven zone change state of the whole process, so they share a fixture that puts
 * the variable back, and the zone object must follow each change made after it was built.
 */
#include "engine/TimeZone.h"

#include <gtest/gtest.h>
#include <time.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace Engine {
namespace {

int64_t Utc(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0) {
    return UnixMillisFromCivil({year, month, day, hour, minute, 0, 0});
}

constexpr int64_t kMinute = 60000;

TEST(FixedRulesZoneTest, DaylightSavingAppliesFromStartUpToEndOfTheLocalStandardDate) {
    // Base +01:00, daylight from 30 March to 26 October.
    const FixedRulesZone zone("Europe/Test", 60, DstRule{3, 30, 10, 26});
    EXPECT_EQ(zone.BaseOffsetMinutes(), 60);
    EXPECT_EQ(zone.OffsetMinutesAt(Utc(2024, 1, 15)), 60);
    EXPECT_EQ(zone.OffsetMinutesAt(Utc(2024, 7, 1)), 120);
    EXPECT_EQ(zone.OffsetMinutesAt(Utc(2024, 12, 31)), 60);

    // Local standard midnight of 30 March is 23:00 UTC the day before.
    const int64_t start = Utc(2024, 3, 29, 23);
    EXPECT_EQ(zone.OffsetMinutesAt(start - 1), 60);
    EXPECT_EQ(zone.OffsetMinutesAt(start), 120);
    // The end is also measured in standard time: midnight of 26 October at +01:00 is 23:00 UTC on
    // the 25th, although clocks then show +02:00. The end date itself is already standard time.
    const int64_t end = Utc(2024, 10, 25, 23);
    EXPECT_EQ(zone.OffsetMinutesAt(end - 1), 120);
    EXPECT_EQ(zone.OffsetMinutesAt(end), 60);
}

// The rule runs from 6 October to 7 April, so January and December are both inside it and June is
// not. The fifth value is the shift in minutes, 600 + 30 = 630; the rule without it in the test
// above shifts by 60.
TEST(FixedRulesZoneTest, RuleStartingAfterItsEndWrapsOverTheNewYear) {
    const FixedRulesZone zone("Australia/Test", 600, DstRule{10, 6, 4, 7, 30});
    EXPECT_EQ(zone.OffsetMinutesAt(Utc(2024, 1, 10)), 630);
    EXPECT_EQ(zone.OffsetMinutesAt(Utc(2024, 6, 10)), 600);
    EXPECT_EQ(zone.OffsetMinutesAt(Utc(2024, 12, 10)), 630);
    EXPECT_EQ(zone.BaseOffsetMinutes(), 600);
}

TEST(FixedRulesZoneTest, WithoutRuleTheOffsetNeverChanges) {
    const FixedRulesZone zone("Asia/Kolkata", 330);
    for (int32_t month = 1; month <= 12; ++month) EXPECT_EQ(zone.OffsetMinutesAt(Utc(2024, month, 15)), 330);
}

TEST(TimeZoneTest, LocalCivilReadsTheZoneClockAtAnInstant) {
    const FixedRulesZone shanghai("Asia/Shanghai", 480);
    EXPECT_EQ(LocalCivil(shanghai, 1700000000123), (CivilTime{2023, 11, 15, 6, 13, 20, 123}));
    // A negative offset takes the epoch to 20:30 on the day before, so negative milliseconds must
    // round down to the earlier day.
    const FixedRulesZone newfoundland("America/St_Johns", -210);
    EXPECT_EQ(LocalCivil(newfoundland, 0), (CivilTime{1969, 12, 31, 20, 30, 0, 0}));
    const FixedRulesZone summer("Europe/Test", 60, DstRule{3, 30, 10, 26});
    // 22:30 plus 120 summer minutes passes midnight into 2 July.
    EXPECT_EQ(LocalCivil(summer, Utc(2024, 7, 1, 22, 30)), (CivilTime{2024, 7, 2, 0, 30, 0, 0}));
}

// The sign is written once and the rest comes from the magnitude: -210 is 3 * 60 + 30, giving
// -03:30.
TEST(TimeZoneTest, DisplayNamesCarryTheSignedStandardOffset) {
    const struct {
        int32_t offset;
        const char* expected;
    } cases[] = {
        {480, "(UTC+08:00) Z"}, {330, "(UTC+05:30) Z"}, {-210, "(UTC-03:30) Z"},
        {0, "(UTC+00:00) Z"},   {-600, "(UTC-10:00) Z"}, {765, "(UTC+12:45) Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(ZoneDisplayName(c.offset, "Z"), c.expected);
}

// The fields are id, base offset, display name, standard abbreviation and daylight abbreviation,
// each ended by a semicolon. The id stands in for abbreviations that were not set.
TEST(FixedRulesZoneTest, SerialisedTextAndOverrides) {
    FixedRulesZone zone("Asia/Shanghai", 480);
    zone.SetAbbreviations("CST", "CST");
    EXPECT_EQ(zone.Serialized(), "Asia/Shanghai;480;(UTC+08:00) Asia/Shanghai;CST;CST;");
    EXPECT_EQ(zone.DisplayName(), "(UTC+08:00) Asia/Shanghai");

    FixedRulesZone west("America/Test", -210, DstRule{});
    EXPECT_EQ(west.Serialized(), "America/Test;-210;(UTC-03:30) America/Test;America/Test;America/Test;");
    west.SetDisplayName("Test Time");
    EXPECT_EQ(west.Serialized(), "America/Test;-210;Test Time;America/Test;America/Test;");

    // The override is returned word for word and not parsed, so the base offset checked after the
    // loop is still 480.
    for (const char* text : {"garbage", "x;330", "x;-210", ""}) {
        zone.SetSerialized(text);
        EXPECT_EQ(zone.Serialized(), text);
    }
    EXPECT_EQ(zone.BaseOffsetMinutes(), 480);
}

// Sets TZ for one test and restores it after.
class PosixZoneTest : public ::testing::Test {
protected:
    // Copies the value into a string, because the pointer from getenv may stop being valid once
    // setenv runs.
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
    }
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // Makes the C library read the restored variable, so later tests in this process don't
        // keep the old zone.
        tzset();
    }
    // Does not call tzset, and runs after zone_ is built, so PosixZone itself has to pick up the
    // new value when it is asked.
    static void SetZone(const char* tz) { setenv("TZ", tz, 1); }

    // Any instant of 2021 picks that year's January and July.
    const PosixZone zone_{Utc(2021, 5, 5)};

private:
    // Empty when TZ was not set, in which case TearDown removes the variable.
    std::optional<std::string> saved_;
};

TEST_F(PosixZoneTest, UtcHasNoOffset) {
    SetZone("UTC");
    EXPECT_EQ(zone_.OffsetMinutesAt(Utc(2021, 1, 1)), 0);
    EXPECT_EQ(zone_.OffsetMinutesAt(Utc(2021, 7, 1)), 0);
    EXPECT_EQ(zone_.OffsetMinutesAt(-1), 0);
    EXPECT_EQ(zone_.BaseOffsetMinutes(), 0);
    EXPECT_EQ(zone_.Id(), "UTC");
    EXPECT_EQ(zone_.DisplayName(), "(UTC+00:00) UTC");
    EXPECT_EQ(zone_.Serialized(), "UTC;0;(UTC+00:00) UTC;UTC;UTC;");
    EXPECT_EQ(LocalCivil(zone_, 1700000000123), CivilFromUnixMillis(1700000000123));
}

// Rule strings in TZ need no zone files, so these run on any machine.
TEST_F(PosixZoneTest, NorthernDaylightSavingKeepsWinterAsStandard) {
    // POSIX counts hours west of UTC as positive, so EST5 is -300 minutes. The rules name the
    // second Sunday of March and the first Sunday of November.
    SetZone("EST5EDT,M3.2.0,M11.1.0");
    EXPECT_EQ(zone_.OffsetMinutesAt(Utc(2021, 1, 1)), -300);
    EXPECT_EQ(zone_.OffsetMinutesAt(Utc(2021, 7, 1)), -240);
    // Clocks go forward at 02:00 local standard time on 14 March 2021, 07:00 UTC.
    EXPECT_EQ(zone_.OffsetMinutesAt(Utc(2021, 3, 14, 7) - kMinute), -300);
    EXPECT_EQ(zone_.OffsetMinutesAt(Utc(2021, 3, 14, 7)), -240);
    EXPECT_EQ(zone_.BaseOffsetMinutes(), -300);
    EXPECT_EQ(zone_.Serialized(),
              "EST5EDT,M3.2.0,M11.1.0;-300;(UTC-05:00) EST5EDT,M3.2.0,M11.1.0;EST;EDT;");
}

// January is summer here, so the January offset can't serve as the base: of 660 and 600, the July
// value is the standard one.
TEST_F(PosixZoneTest, SouthernDaylightSavingKeepsJulyAsStandard) {
    SetZone("AEST-10AEDT,M10.1.0,M4.1.0/3");
    EXPECT_EQ(zone_.OffsetMinutesAt(Utc(2021, 1, 1)), 660);
    EXPECT_EQ(zone_.OffsetMinutesAt(Utc(2021, 7, 1)), 600);
    EXPECT_EQ(zone_.BaseOffsetMinutes(), 600);
    EXPECT_EQ(zone_.Serialized(),
              "AEST-10AEDT,M10.1.0,M4.1.0/3;600;(UTC+10:00) AEST-10AEDT,M10.1.0,M4.1.0/3;AEST;AEDT;");
    // 20:00 UTC plus eleven hours is 07:00 on the next day.
    EXPECT_EQ(LocalCivil(zone_, Utc(2021, 1, 1, 20)), (CivilTime{2021, 1, 2, 7, 0, 0, 0}));
}

// A leading colon and the zoneinfo directory are dropped from the id. One zone object answers for
// all rows, so the id can't be cached.
TEST_F(PosixZoneTest, IdComesFromTheZoneVariable) {
    const struct {
        const char* tz;
        const char* id;
    } cases[] = {
        {"UTC", "UTC"},
        {"", "UTC"},
        {":Asia/Tokyo", "Asia/Tokyo"},
        {"/usr/share/zoneinfo/Europe/Paris", "Europe/Paris"},
        {":/usr/share/zoneinfo/America/Sao_Paulo", "America/Sao_Paulo"},
    };
    for (const auto& c : cases) {
        SetZone(c.tz);
        EXPECT_EQ(zone_.Id(), c.id) << c.tz;
    }
}

}  // namespace
}  // namespace Engine
