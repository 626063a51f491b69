/*
 * Turns a UTC instant into local offsets, calendar readings and zone texts, for a rule-based zone
 * and for the process's own zone. Both zones build their texts through ZoneDisplayName and
 * SerializeZone, so the formats agree. The rule-based zone works from its own fields, while the
 * process zone asks the C library through ReadLocal and looks up its name separately in Id. The C
 * library's zone state is shared by the whole process, so tzset runs before the readings to pick
 * up the current TZ.
 */
#include "engine/TimeZone.h"

#include <time.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <utility>

#include "engine/WallClock.h"

namespace Engine {

namespace {

constexpr int64_t kMillisPerMinute = 60000;

// Rounds down where C++ division rounds toward zero. FloorDiv(-1, 1000) has quotient 0 and
// remainder -1, so it gives -1: a millisecond before 1970 belongs to second -1, not second 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Month and day as one comparable number.
int32_t MonthDayKey(int32_t month, int32_t day) { return month * 100 + day; }

struct LocalReading {
    int32_t offsetMinutes = 0;
    std::string abbreviation;
};

// Callers run tzset first, since localtime_r need not read TZ again. An instant the library can't
// convert gives offset 0 and an empty abbreviation.
LocalReading ReadLocal(int64_t utcUnixMillis) {
    const time_t seconds = static_cast<time_t>(FloorDiv(utcUnixMillis, 1000));
    tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return {};
    // Offsets are kept in whole minutes, so any odd seconds are dropped. The abbreviation is
    // copied into a string because tm_zone points at storage the library owns.
    return {static_cast<int32_t>(local.tm_gmtoff / 60), local.tm_zone != nullptr ? local.tm_zone : ""};
}

// Mid-January and mid-July of the reference year: one of them is standard time
// in either hemisphere.
std::pair<LocalReading, LocalReading> StandardAndDaylight(int64_t referenceUnixMillis) {
    tzset();
    const int32_t year = CivilFromUnixMillis(referenceUnixMillis).year;
    LocalReading january = ReadLocal(UnixMillisFromCivil({year, 1, 15, 12, 0, 0, 0}));
    LocalReading july = ReadLocal(UnixMillisFromCivil({year, 7, 15, 12, 0, 0, 0}));
    // The smaller offset counts as standard time. Sydney reads 660 in January and 600 in July, so
    // the two are swapped; a zone without daylight saving gives two equal offsets and keeps its
    // order.
    if (july.offsetMinutes < january.offsetMinutes) std::swap(january, july);
    return {std::move(january), std::move(july)};
}

std::string Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(kSpace);
    return std::string(text.substr(first, last - first + 1));
}

constexpr std::string_view kZoneInfoMarker = "zoneinfo/";

// "/usr/share/zoneinfo/Asia/Shanghai" -> "Asia/Shanghai"; other text unchanged.
std::string ZoneNameFromPath(std::string_view path) {
    // The last marker counts, and a path that ends in it gives an empty name, which callers test
    // for.
    const size_t at = path.rfind(kZoneInfoMarker);
    return std::string(at == std::string_view::npos ? path : path.substr(at + kZoneInfoMarker.size()));
}

// Only the first line of /etc/timezone is read; a missing file or blank line moves on to the link.
// An empty result means neither source named a zone.
std::string ZoneNameFromSystemFiles() {
    std::ifstream file("/etc/timezone");
    std::string line;
    if (file && std::getline(file, line) && !Trimmed(line).empty()) return Trimmed(line);
    std::array<char, 512> target{};
    const ssize_t length = readlink("/etc/localtime", target.data(), target.size() - 1);
    // readlink adds no terminator and returns -1 on failure, for example when the file is not a
    // link, so the view takes its length from the result.
    const std::string_view link(target.data(), length > 0 ? static_cast<size_t>(length) : 0);
    // Without this test ZoneNameFromPath would hand back the whole link target as if it were a
    // name.
    if (link.find(kZoneInfoMarker) != std::string_view::npos) {
        std::string name = ZoneNameFromPath(link);
        if (!name.empty()) return name;
    }
    return {};
}

}  // namespace

CivilTime LocalCivil(const TimeZoneSource& zone, int64_t utcUnixMillis) {
    // Shifts the instant by the offset, then reads it as if it were UTC: 480 minutes adds 28800000
    // ms. The constant is 64-bit, so the product is too.
    return CivilFromUnixMillis(utcUnixMillis + zone.OffsetMinutesAt(utcUnixMillis) * kMillisPerMinute);
}

std::string ZoneDisplayName(int32_t baseOffsetMinutes, std::string_view id) {
    // The sign is split off first because / and % would both carry it. -210 becomes 210, then 3
    // and 30, printed as "-03:30"; -30 keeps its sign as "-00:30".
    const int32_t magnitude = baseOffsetMinutes < 0 ? -baseOffsetMinutes : baseOffsetMinutes;
    std::array<char, 16> offset{};
    std::snprintf(offset.data(), offset.size(), "%c%02d:%02d", baseOffsetMinutes < 0 ? '-' : '+',
                  static_cast<int>(magnitude / 60 % 100), static_cast<int>(magnitude % 60));
    std::string name = "(UTC";
    name += offset.data();
    name += ") ";
    name += id;
    return name;
}

std::string SerializeZone(std::string_view id, int32_t baseOffsetMinutes, std::string_view displayName,
                          std::string_view standardName, std::string_view daylightName) {
    std::string text(id);
    text += ';';
    text += std::to_string(baseOffsetMinutes);
    // Fields are written verbatim, without escaping, and the last one is also followed by ';'.
    for (std::string_view field : {displayName, standardName, daylightName}) {
        text += ';';
        text += field;
    }
    text += ';';
    return text;
}

// Members initialise in declaration order, so id_ already holds the text when both names copy it.
// They must copy id_, not the parameter, which has been moved from.
FixedRulesZone::FixedRulesZone(std::string id, int32_t baseOffsetMinutes, std::optional<DstRule> dst)
    : id_(std::move(id)),
      baseOffsetMinutes_(baseOffsetMinutes),
      dst_(dst),
      standardName_(id_),
      daylightName_(id_) {}

int32_t FixedRulesZone::OffsetMinutesAt(int64_t utcUnixMillis) const {
    if (!dst_) return baseOffsetMinutes_;
    // The date is taken in standard time for both ends of the rule, so both changes fall at
    // midnight standard time.
    const CivilTime standard = CivilFromUnixMillis(utcUnixMillis + baseOffsetMinutes_ * kMillisPerMinute);
    const int32_t date = MonthDayKey(standard.month, standard.day);
    const int32_t start = MonthDayKey(dst_->startMonth, dst_->startDay);
    const int32_t end = MonthDayKey(dst_->endMonth, dst_->endDay);
    // With start 301 and end 1101, 701 is daylight time and 1101 is not. With start 1001 and end
    // 401 the range wraps, so 115 is daylight time. Equal dates give no daylight time at all.
    const bool inDaylight = start <= end ? (date >= start && date < end) : (date >= start || date < end);
    return inDaylight ? baseOffsetMinutes_ + dst_->deltaMinutes : baseOffsetMinutes_;
}

std::string FixedRulesZone::Serialized() const {
    // A replaced text wins over later changes to the names; otherwise the text is built anew on
    // each call.
    if (serialized_) return *serialized_;
    return SerializeZone(id_, baseOffsetMinutes_, DisplayName(), standardName_, daylightName_);
}

std::string FixedRulesZone::DisplayName() const {
    return displayName_ ? *displayName_ : ZoneDisplayName(baseOffsetMinutes_, id_);
}

void FixedRulesZone::SetAbbreviations(std::string standardName, std::string daylightName) {
    standardName_ = std::move(standardName);
    daylightName_ = std::move(daylightName);
}

// The instant is fixed at construction, so the standard offset keeps to that year however long the
// object lives.
PosixZone::PosixZone() : referenceUnixMillis_(SystemWallClock().UtcNowUnixMillis()) {}

int32_t PosixZone::OffsetMinutesAt(int64_t utcUnixMillis) const {
    tzset();
    return ReadLocal(utcUnixMillis).offsetMinutes;
}

int32_t PosixZone::BaseOffsetMinutes() const {
    return StandardAndDaylight(referenceUnixMillis_).first.offsetMinutes;
}

std::string PosixZone::Serialized() const {
    const auto [standard, daylight] = StandardAndDaylight(referenceUnixMillis_);
    // Looked up once for both uses, since Id may read system files.
    const std::string id = Id();
    return SerializeZone(id, standard.offsetMinutes, ZoneDisplayName(standard.offsetMinutes, id),
                         standard.abbreviation, daylight.abbreviation);
}

std::string PosixZone::DisplayName() const { return ZoneDisplayName(BaseOffsetMinutes(), Id()); }

std::string PosixZone::Id() const {
    if (const char* tz = std::getenv("TZ"); tz != nullptr && *tz != '\0') {
        std::string_view value(tz);
        // A leading ':' is allowed in TZ and is not part of the name, so ":Asia/Tokyo" gives
        // "Asia/Tokyo".
        if (value.front() == ':') value.remove_prefix(1);
        std::string name = ZoneNameFromPath(value);
        if (!name.empty()) return name;
    } else if (tz == nullptr) {
        // An empty TZ means UTC to the C library; only an unset one defers to the system.
        std::string name = ZoneNameFromSystemFiles();
        if (!name.empty()) return name;
    }
    return "UTC";
}

}  // namespace Engine
