/*
 * Checks text formatting with numbered items such as {0,5:X2}, made of an index, an optional width
 * and an optional format. Most tests feed tables of format, value and expected text through one
 * helper, while those needing several values or an exception call Format directly. The tables go
 * from brace parsing and alignment to standard number formats, then to custom digit patterns.
 */
#include "engine/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/Errors.h"

namespace {

using Engine::Format;
using Engine::FormatArg;
using Engine::FormatArgs;
using Engine::FormatError;

enum class Fruit { Apple = 1, Pear = 2, Plum = 7 };

// Plum has no name, so it prints as its number.
std::string_view EnumName(Fruit fruit) {
    switch (fruit) {
        case Fruit::Apple:
            return "Apple";
        case Fruit::Pear:
            return "Pear";
        default:
            return "";
    }
}

// Has no EnumName overload, so it prints as a number. The 64-bit base type matters for
// hexadecimal, where -3 fills sixteen digits.
enum class Unnamed : int64_t { Low = -3 };

// Names from a C table, where an unknown value has none.
enum Level : uint8_t { LevelLow, LevelHigh, LevelOther };
// A null result means the value has no name, just as the empty text does for Fruit, so LevelOther
// prints as 2.
const char* EnumName(Level level) { return level == LevelLow ? "Low" : level == LevelHigh ? "High" : nullptr; }

// A character is not a number, and a pointer is not a flag.
static_assert(!std::is_constructible_v<FormatArg, char>);
static_assert(!std::is_constructible_v<FormatArg, char16_t>);
static_assert(!std::is_constructible_v<FormatArg, const int*>);
// A writable char pointer still counts as text, although pointers to other types such as int are
// refused.
static_assert(std::is_constructible_v<FormatArg, char*>);
static_assert(std::is_constructible_v<FormatArg, int8_t>);
static_assert(std::is_constructible_v<FormatArg, long long>);

// One format with a single value. The value converts implicitly to FormatArg, so the tables can
// mix numbers, text, enums and nulls.
struct Case {
    const char* format;
    FormatArg arg;
    const char* expected;
};

void ExpectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(Format(c.format, c.arg), c.expected) << "format " << c.format;
    }
}

TEST(FormatTest, BracesAndItems) {
    EXPECT_EQ(Format(""), "");
    EXPECT_EQ(Format("plain text"), "plain text");
    // Both pairs are escapes, so no item is left and the 5 goes unused without an error.
    EXPECT_EQ(Format("{{0}}", 5), "{0}");
    // Read from the left: the first two braces give one literal brace, {0} gives 5, and the last
    // two give the closing brace.
    EXPECT_EQ(Format("{{{0}}}", 5), "{5}");
    EXPECT_EQ(Format("a}}b{{c", 5), "a}b{c");
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    // Spaces are allowed after the index and around the width, but not before the index: "{ 0}" is
    // among the malformed formats.
    EXPECT_EQ(Format("{0 }|{0 :X}|{0 , 4 :X}", 255), "255|FF|  FF");
    EXPECT_EQ(Format("{0}-{1}", FormatArgs{1, "a"}), "1-a");
}

TEST(FormatTest, Alignment) {
    // A positive width pads on the left and a negative one on the right, and longer text is left
    // whole. The value is formatted first and padded afterwards, so 2.25 becomes 2.3 and then gets
    // three spaces to fill six. An absent value is padded like empty text.
    ExpectAll({
        {"[{0,5}]", "ab", "[   ab]"},
        {"[{0,-5}]", "ab", "[ab   ]"},
        {"[{0,2}]", "abcdef", "[abcdef]"},
        {"[{0,0}]", "ab", "[ab]"},
        {"[{0,5:X2}]", 255, "[   FF]"},
        {"[{0,-6:F1}]", 2.25, "[2.3   ]"},
        {"[{0,4}]", nullptr, "[    ]"},
        // Widths count 16-bit units: one for "é", two for U+1F600.
        {"[{0,3}]", "\xC3\xA9", "[  \xC3\xA9]"},
        {"[{0,3}]", "\xF0\x9F\x98\x80", "[ \xF0\x9F\x98\x80]"},
    });
}

TEST(FormatTest, MalformedFormatsThrow) {
    // These break the syntax or go past a limit. In "{0}}" the item closes properly and the brace
    // left over is the error; in "{0:X{}" a brace stands inside the format part.
    for (const char* format : {"{", "}", "a{", "a}b", "{0", "{0,}", "{0,-}", "{0,x}", "{a}", "{-1}", "{ 0}",
                               "{0:X{}", "{0:X", "{0}}", "{1000000}", "{0,1000000}", "{0;1}"}) {
        EXPECT_THROW(Format(format, 1), FormatError) << format;
    }
    // An index needs a matching value, so {1} fails with one value and {0} with none.
    EXPECT_THROW(Format("{1}", 1), FormatError);
    EXPECT_THROW(Format("{0}"), FormatError);
}

TEST(FormatTest, FlagsAbsentValuesTextAndEnums) {
    // Text, flags and absent values ignore a number format, so D5 leaves True as it is. An enum
    // gives its name by default and for G, and its number for D, padded as usual: Pear with D3 is
    // 002.
    ExpectAll({
        {"{0}", true, "True"},
        {"{0}", false, "False"},
        {"[{0}]", nullptr, "[]"},
        {"[{0}]", std::nullopt, "[]"},
        {"[{0}]", std::optional<std::string>(), "[]"},
        {"[{0}]", std::optional<std::string>("set"), "[set]"},
        {"[{0}]", static_cast<const char*>(nullptr), "[]"},
        {"{0}", std::string_view("view"), "view"},
        {"{0:X2}", "text", "text"},
        {"{0:D5}", true, "True"},
        {"{0:0.00}", nullptr, ""},
        {"{0}", Fruit::Pear, "Pear"},
        {"{0:G}", Fruit::Apple, "Apple"},
        {"{0:D}", Fruit::Pear, "2"},
        {"{0:D3}", Fruit::Pear, "002"},
        {"{0}", Fruit::Plum, "7"},
        {"{0}", Unnamed::Low, "-3"},
        {"{0:X}", Unnamed::Low, "FFFFFFFFFFFFFFFD"},
        {"{0}", LevelHigh, "High"},
        {"{0}", LevelOther, "2"},
    });
}

TEST(FormatTest, IntegerStandardFormats) {
    // Hexadecimal shows a negative value in the width of its own type: -1 is FFFFFFFF as an int
    // but FFFF as an int16_t. The digit count after D or X is a minimum and leaves out the sign,
    // so -42 with D5 is -00042. G turns to an exponent once the value has more whole digits than
    // asked for: 12345 has five, so G3 gives 1.23E+04 and G7 leaves it plain. The exponent has at
    // least three digits with E but two with G.
    ExpectAll({
        {"{0}", std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
        {"{0}", std::numeric_limits<uint64_t>::max(), "18446744073709551615"},
        {"{0}", static_cast<int8_t>(-5), "-5"},
        {"{0}", static_cast<uint8_t>(200), "200"},
        {"{0:X2}", 255, "FF"},
        {"{0:X2}", 4095, "FFF"},
        {"{0:x}", 255, "ff"},
        {"{0:X8}", 255, "000000FF"},
        {"{0:X}", 0, "0"},
        {"{0:X}", -1, "FFFFFFFF"},
        {"{0:x}", int64_t{-1}, "ffffffffffffffff"},
        {"{0:X}", static_cast<int16_t>(-1), "FFFF"},
        {"{0:X}", static_cast<int8_t>(-2), "FE"},
        {"{0:X4}", static_cast<uint8_t>(200), "00C8"},
        {"{0:X}", std::numeric_limits<uint64_t>::max(), "FFFFFFFFFFFFFFFF"},
        {"{0:D5}", -42, "-00042"},
        {"{0:d}", 42, "42"},
        {"{0:D3}", 0, "000"},
        {"{0:D1}", 1234, "1234"},
        {"{0:N0}", 1234567, "1,234,567"},
        {"{0:N}", 1234567, "1,234,567.00"},
        {"{0:n1}", -1234, "-1,234.0"},
        {"{0:N0}", 999, "999"},
        {"{0:N0}", 1000, "1,000"},
        {"{0:F}", 5, "5.00"},
        {"{0:F1}", -5, "-5.0"},
        {"{0:E2}", 12345, "1.23E+004"},
        {"{0:e}", 12345, "1.234500e+004"},
        {"{0:P}", 1, "100.00 %"},
        {"{0:P0}", -2, "-200 %"},
        {"{0:G}", 12345, "12345"},
        {"{0:G7}", 12345, "12345"},
        {"{0:G3}", 12345, "1.23E+04"},
        {"{0:g2}", 150, "1.5e+02"},
        {"{0:R}", -17, "-17"},
        {"{0:C}", 1234, "\xC2\xA4" "1,234.00"},
        {"{0:C0}", -5, "(\xC2\xA4" "5)"},
    });
}

TEST(FormatTest, FloatingStandardFormats) {
    // Rounding can carry into a new digit: 9.96 becomes 10.0 with F1, and 1.0E+001 with E1, where
    // the exponent rises instead. P multiplies by 100 before it rounds and groups, so 12.3456 with
    // P1 is 1,234.6 %. G stays plain down to 0.0001 and uses an exponent below that. Infinity and
    // NaN print as words whatever the digits asked for, even under a custom pattern.
    ExpectAll({
        {"{0:F2}", 33.3333f, "33.33"},
        {"{0:f2}", 33.3333f, "33.33"},
        // Half away from zero, on the exact binary value.
        {"{0:F2}", 0.125, "0.13"},
        {"{0:F2}", -0.125, "-0.13"},
        {"{0:F2}", 2.675, "2.67"},  // 2.67499999999999982...
        {"{0:F2}", 2.345, "2.35"},  // 2.34500000000000019...
        {"{0:F2}", 1.005, "1.00"},  // 1.00499999999999989...
        {"{0:F0}", 2.5, "3"},
        {"{0:F0}", 0.5, "1"},
        {"{0:F1}", 0.05f, "0.1"},  // 0.0500000007...
        {"{0:F}", 1e21, "1000000000000000000000.00"},
        {"{0:F3}", 5e-324, "0.000"},
        // A negative floating value keeps its sign when it rounds to zero.
        {"{0:F2}", -0.001, "-0.00"},
        {"{0:F1}", 9.96, "10.0"},
        {"{0:N2}", 1234567.891, "1,234,567.89"},
        {"{0:N0}", 0.5, "1"},
        {"{0:N1}", -999.96, "-1,000.0"},
        {"{0:E}", 12345.678, "1.234568E+004"},
        {"{0:e3}", 12345.678, "1.235e+004"},
        {"{0:E0}", 12345.678, "1E+004"},
        {"{0:E2}", 0.0, "0.00E+000"},
        {"{0:E1}", 1e-10, "1.0E-010"},
        {"{0:E1}", 9.96, "1.0E+001"},
        {"{0:E2}", 1.5e300, "1.50E+300"},
        {"{0:P}", 0.125, "12.50 %"},
        {"{0:P0}", 0.5, "50 %"},
        {"{0:p1}", -0.125, "-12.5 %"},
        {"{0:P1}", 12.3456, "1,234.6 %"},
        {"{0:G3}", 12345.678, "1.23E+04"},
        {"{0:G5}", 123.456, "123.46"},
        {"{0:G2}", 0.0001234, "0.00012"},
        {"{0:G2}", 0.00001234, "1.2E-05"},
        {"{0:G2}", 100.0, "1E+02"},
        {"{0:G4}", 100.0, "100"},
        {"{0:g3}", 1e20, "1e+20"},
        {"{0:G}", 1.5, "1.5"},
        {"{0:G}", 0.1f, "0.1"},
        {"{0:R}", 0.1, "0.1"},
        {"{0:r}", 1.0 / 3.0, "0.3333333333333333"},
        {"{0:F2}", std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {"{0:0.00}", std::numeric_limits<double>::infinity(), "Infinity"},
        {"{0:E}", -std::numeric_limits<float>::infinity(), "-Infinity"},
    });
}

TEST(FormatTest, FloatingDefaultTextIsShortestForItsType) {
    // The text is the shortest that reads back as the same value of its type, so a third takes
    // eight digits as a float and sixteen as a double. Widening a float to double first would turn
    // 0.1f into a longer text. Plain digits reach 15 whole places, and 1e15 switches to an
    // exponent.
    ExpectAll({
        {"{0}", 0.1, "0.1"},
        {"{0}", 0.1f, "0.1"},
        {"{0}", 1.0f / 3.0f, "0.33333334"},
        {"{0}", 1.0 / 3.0, "0.3333333333333333"},
        {"{0}", 2.0, "2"},
        {"{0}", -0.0, "-0"},
        {"{0}", 1e15, "1E+15"},
        {"{0}", 123456789012345.0, "123456789012345"},
        {"{0}", 1e-6, "1E-06"},
        {"{0}", std::numeric_limits<float>::max(), "3.4028235E+38"},
    });
}

TEST(FormatTest, CustomPatterns) {
    // A 0 forces a digit and a # shows one just where it counts, so 0 with # gives empty text. A
    // comma between digits groups thousands, while each comma at the end of the whole part divides
    // by 1000: 1234567890 with two of them is 1234.56789, shown as 1,235. Up to three sections
    // serve positive, negative and zero values. The negative section gets no automatic sign, but
    // an empty one falls back to the first and keeps it. A value that rounds to zero, such as
    // -0.001 with two decimals, takes the zero section.
    ExpectAll({
        {"{0:0000}", 7, "0007"},
        {"{0:00}", 5, "05"},
        {"{0:0000}", 123456, "123456"},
        {"{0:00.00}", 1, "01.00"},
        {"{0:#.##}", 5, "5"},
        {"{0:#}", 0, ""},
        {"{0:0}", 0, "0"},
        {"{0:#0.##}", 0, "0"},
        {"{0:#,##0}", 1234567, "1,234,567"},
        {"{0:#,#}", 1234567, "1,234,567"},
        {"{0:#,##0}", 12, "12"},
        {"{0:#,##0,,}", 1234567890, "1,235"},
        {"{0:0,.00}", 1234567, "1234.57"},
        {"{0:0%}", 5, "500%"},
        {"{0:0\xE2\x80\xB0}", 1, "1000\xE2\x80\xB0"},
        {"{0:'#'0}", 42, "#42"},
        {"{0:\"0\"0}", 42, "042"},
        {"{0:\\#0}", 42, "#42"},
        {"{0:0 items}", 42, "42 items"},
        {"{0:0.0E+0}", 12345, "1.2E+4"},
        {"{0:0.00e00}", 12345, "1.23e04"},
        {"{0:0E0}", 0, "0E0"},
        {"{0:0;(0)}", -5, "(5)"},
        {"{0:0;(0)}", 0, "0"},
        {"{0:0;-0;zero}", -12, "-12"},
        {"{0:0;-0;zero}", 0, "zero"},
        {"{0:0;;zero}", -12, "-12"},
        {"{0:#,##0.00}", 1234.5, "1,234.50"},
        {"{0:0.#}", 2.0, "2"},
        {"{0:0.#}", 2.25, "2.3"},
        {"{0:0.00;(0.00);zero}", -1.5, "(1.50)"},
        {"{0:0.00;(0.00);zero}", 0, "zero"},
        {"{0:0.00;(0.00);zero}", 0.0, "zero"},
        {"{0:0.00;(0.00);zero}", -0.001, "zero"},
        {"{0:0.0}", -0.5, "-0.5"},
        {"{0:0}", 0.5, "1"},
        {"{0:0}", 2.5, "3"},
        {"{0:0}", -2.5, "-3"},
        // A double is first taken to 15 significant digits, as game texts expect.
        {"{0:0.00}", 2.675, "2.68"},
        {"{0:0.00}", 1.005, "1.01"},
        {"{0:0.00}", 33.3333f, "33.33"},
        {"{0:0.00E+00}", 12345.678, "1.23E+04"},
        {"{0:0.0e0}", 0.000123, "1.2e-4"},
        {"{0:0%}", 0.256, "26%"},
        {"{0:0.0%}", 0.256, "25.6%"},
        {"{0:0}", 1e20, "100000000000000000000"},
        {"{0:#,##0}", 1e20, "100,000,000,000,000,000,000"},
        {"{0:00.000}", 1.5e-7, "00.000"},
    });
}

TEST(FormatTest, WrongFormatForTheValueThrows) {
    // D and X accept whole numbers, so a floating value is refused even where it has no fraction,
    // as with 2.0f.
    EXPECT_THROW(Format("{0:D}", 1.5), FormatError);
    EXPECT_THROW(Format("{0:D2}", 1.5f), FormatError);
    EXPECT_THROW(Format("{0:X}", 1.5), FormatError);
    EXPECT_THROW(Format("{0:x4}", 2.0f), FormatError);
    // The format is checked against the type before NaN gets its word, so this throws although F2
    // prints NaN.
    EXPECT_THROW(Format("{0:D}", std::numeric_limits<double>::quiet_NaN()), FormatError);
    // A single letter, with or without digits, is read as a standard format. An unknown one is an
    // error and doesn't fall back to a custom pattern that would print the letter.
    EXPECT_THROW(Format("{0:K}", 1), FormatError);
    EXPECT_THROW(Format("{0:K2}", 1.0), FormatError);
    EXPECT_THROW(Format("{0:F1000}", 1.0), FormatError);
}

TEST(FormatTest, GameTexts) {
    // The percent sign stands outside the item, so it is plain text and 30 isn't multiplied,
    // unlike the P0 below that turns 0.25 into 25 %.
    EXPECT_EQ(Format("downloading progress [{0}/{1}], {2:f2}%", 3, 10, 30.0f), "downloading progress [3/10], 30.00%");
    EXPECT_EQ(Format("{0:0000}-{1:00}-{2:00} {3:00}:{4:00}:{5:00}", 2024, 1, 2, 3, 4, 5), "2024-01-02 03:04:05");
    EXPECT_EQ(Format("{0} of {1} ({2:P0}) {3}", 1, 4, 0.25, Fruit::Apple), "1 of 4 (25 %) Apple");
}

}  // namespace
