/*
 * Checks the engine's text helpers against tables of input and expected output: UTF-8 and UTF-16
 * conversion, Base64, UUIDs, number parsing and formatting, and small string utilities. The tests
 * share two byte-string constants and no changing state, so they can run in any order. Malformed
 * UTF-8 is written as hex escapes, and a literal is split in two where the next character would
 * otherwise be read as one more hex digit. UUIDs draw on a random source passed in by the caller,
 * which lets a stub fix the bits.
 */
#include "engine/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/Errors.h"
#include "engine/Random.h"

namespace {

using namespace Engine;

const std::string kSmile = "\xF0\x9F\x98\x80";  // U+1F600, two units
// U+FFFD, which takes three bytes in UTF-8 but one unit in UTF-16.
const std::string kReplacement = "\xEF\xBF\xBD";

TEST(TextTest, Utf16LengthCountsUnits) {
    struct Case {
        std::string text;
        size_t units;
    };
    // One replacement covers the longest run of bytes that could still begin a valid sequence. E2
    // 82 is such a run and counts 1. After ED only 80 to 9F may follow, so ED A0 80 breaks up into
    // three replacements, and F4 90 80 80 into four for the same reason.
    const std::vector<Case> cases = {
        {"", 0},
        {"abc", 3},
        {"\xC3\xA9", 1},          // é
        {"\xE2\x82\xAC", 1},      // €
        {kSmile, 2},
        {"a" + kSmile + "b", 4},
        {"\xFF", 1},
        {"\xE2\x82", 1},          // truncated sequence: one replacement
        {"\xE2\x82" "A", 2},
        {"\xC0\x80", 2},          // overlong lead, then a stray trail
        {"\xED\xA0\x80", 3},      // encoded surrogate
        {"\xF4\x90\x80\x80", 4},  // above U+10FFFF
    };
    // The counter and the converter are held to the same number, so a change to how one treats bad
    // bytes must be made in both.
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16Length(c.text), c.units) << c.text;
        EXPECT_EQ(ToUtf16(c.text).size(), c.units) << c.text;
    }
}

// Start and count are UTF-16 units, not bytes or characters. The mixed text has four: a, high
// half, low half, b. Taking 2 from 0 gives a and the high half, which has no UTF-8 form alone and
// becomes a replacement; taking 2 from 1 gives the whole pair.
TEST(TextTest, Utf16SliceCutsPairsIntoReplacements) {
    struct Case {
        std::string text;
        size_t start;
        size_t count;
        std::string expected;
    };
    const std::string mixed = "a" + kSmile + "b";
    // A start at or beyond the end yields an empty result instead of an error, and a count that is
    // too large stops at the end. With start 1 and the largest size_t, start + count would wrap to
    // 0, so the end can't be found by a plain addition.
    const std::vector<Case> cases = {
        {mixed, 0, 2, "a" + kReplacement},
        {mixed, 1, 2, kSmile},
        {mixed, 2, 2, kReplacement + "b"},
        {mixed, 2, 0, ""},
        {mixed, 0, 100, mixed},
        {mixed, 4, 1, ""},
        {"abc", 5, 1, ""},
        {"abc", 1, std::numeric_limits<size_t>::max(), "bc"},
        {"h\xC3\xA9llo", 1, 3, "\xC3\xA9ll"},
        {"a\xFF" "b", 0, 3, "a" + kReplacement + "b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16Slice(c.text, c.start, c.count), c.expected) << c.text << " " << c.start << "+" << c.count;
    }
}

TEST(TextTest, Utf16ConversionsReplaceWhatCannotBeEncoded) {
    EXPECT_EQ(ToUtf16(kSmile), u"\U0001F600");
    EXPECT_EQ(ToUtf16("a\xF0\x9F\x98"), u"a\uFFFD");
    // 28 is an ordinary parenthesis, not a trail byte, so it ends the sequence begun by E2 and
    // must survive; A1 is then a stray trail byte with a replacement of its own.
    EXPECT_EQ(ToUtf16("\xE2\x28\xA1"), u"\uFFFD(\uFFFD");
    EXPECT_EQ(ToUtf8(u"\U0001F600 \u00E9"), kSmile + " \xC3\xA9");
    EXPECT_EQ(ToUtf8(std::u16string(1, u'\xD83D')), kReplacement);
    // The low half comes before the high half, so the two don't form a pair and are replaced
    // separately.
    EXPECT_EQ(ToUtf8(u"x\xDE00\xD83D"), "x" + kReplacement + kReplacement);
    // Holds characters of one, two, three and four bytes and ends with U+10FFFF, the highest code
    // point, so the round trip covers each encoded length.
    const std::string all = "A\xC3\xA9\xE2\x82\xAC" + kSmile + "\xF4\x8F\xBF\xBF";
    EXPECT_EQ(ToUtf8(ToUtf16(all)), all);
}

TEST(TextTest, ValidityAndSanitizing) {
    struct Case {
        std::string bytes;
        bool valid;
        std::string sanitized;
    };
    // C1 can only begin an overlong form, and E0 needs at least A0 next, so these bytes are
    // replaced one by one. A NUL is valid text; the explicit length 6 is needed because
    // construction from a plain literal would stop at it.
    const std::vector<Case> cases = {
        {"plain", true, "plain"},
        {"\xC3\xA9" + kSmile, true, "\xC3\xA9" + kSmile},
        {"a\xFF" "b", false, "a" + kReplacement + "b"},
        {"\xE2\x82", false, kReplacement},
        {"\xF0\x9F\x98" "x", false, kReplacement + "x"},
        {"\xC1\xBF", false, kReplacement + kReplacement},
        {"\xE0\x80\x80", false, kReplacement + kReplacement + kReplacement},
        {"\xED\xBF\xBF", false, kReplacement + kReplacement + kReplacement},
        {std::string("nul\0in", 6), true, std::string("nul\0in", 6)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
        EXPECT_EQ(SanitizeUtf8(c.bytes), c.sanitized) << c.bytes;
    }
}

// The last row packs FF FE 00 into the sextets 63, 63, 56 and 0, which read as //4A. It covers the
// slash of the standard alphabet and a zero byte at the end of the data.
TEST(TextTest, Base64Rfc4648Vectors) {
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xFF\xFE\x00", 3), "//4A"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64Encode(plain), encoded);
        const auto decoded = Base64Decode(encoded);
        // Stops the test here on failure, since the next line dereferences the optional.
        ASSERT_TRUE(decoded.has_value()) << encoded;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
    }
}

// Padding must fill the last group of four and may stand only there. White space is refused even
// at the ends, as are the - and _ of the URL alphabet.
TEST(TextTest, Base64DecodeIsStrict) {
    for (const char* bad : {"Zg", "Zg=", "Zg=a", "Z===", "====", "Zm9v\n", " Zg==", "Zg== ", "Zg==Zg==", "Zm9-",
                            "Zm9_", "Zm 9v"}) {
        EXPECT_FALSE(Base64Decode(bad).has_value()) << bad;
    }
}

TEST(TextTest, Base64LongInputCrossesEncoderChunks) {
    // The size is 3145732 bytes, one more than a multiple of three, so the text also ends in
    // padding: (3145732 + 2) / 3 * 4 gives 4194312 characters.
    std::vector<uint8_t> bytes(3 * (1 << 20) + 4);
    // The i / 251 term shifts the pattern as it goes, so blocks that were swapped or repeated
    // would not compare equal.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    const std::string encoded = Base64Encode(bytes);
    EXPECT_EQ(encoded.size(), (bytes.size() + 2) / 3 * 4);
    // NUL is outside the Base64 alphabet; finding one would mean a terminator or an unfilled gap
    // inside the output.
    EXPECT_EQ(encoded.find('\0'), std::string::npos);
    EXPECT_EQ(Base64Decode(encoded), bytes);
}

// Returns the same 64 bits on every call, which makes the UUID predictable apart from the bits
// NewUuid sets itself.
class FixedRandom final : public RandomSource {
public:
    explicit FixedRandom(uint64_t value) : value_(value) {}
    uint64_t Next64() override { return value_; }

private:
    uint64_t value_;
};

// With all bits set, the version digit is still 4 and the variant digit goes from 1111 to 1011,
// which is b. With none set, the variant digit becomes 1000, which is 8.
TEST(TextTest, NewUuidSetsVersionAndVariant) {
    FixedRandom ones(~uint64_t{0});
    EXPECT_EQ(NewUuid(ones), "ffffffff-ffff-4fff-bfff-ffffffffffff");
    FixedRandom zeros(0);
    EXPECT_EQ(NewUuid(zeros), "00000000-0000-4000-8000-000000000000");

    SeededRandom random(42);
    const std::string first = NewUuid(random);
    const std::string second = NewUuid(random);
    EXPECT_NE(first, second);
    for (const std::string& uuid : {first, second}) {
        ASSERT_EQ(uuid.size(), 36u);
        for (size_t i = 0; i < uuid.size(); ++i) {
            // The groups have 8, 4, 4, 4 and 12 digits, which puts dashes at these positions, the
            // version digit at 14 and the variant digit at 19.
            if (i == 8 || i == 13 || i == 18 || i == 23) {
                EXPECT_EQ(uuid[i], '-');
            } else {
                EXPECT_NE(std::string_view("0123456789abcdef").find(uuid[i]), std::string_view::npos) << uuid;
            }
        }
        EXPECT_EQ(uuid[14], '4');
        EXPECT_NE(std::string_view("89ab").find(uuid[19]), std::string_view::npos) << uuid;
    }
}

TEST(TextTest, ParseIntegers) {
    const std::vector<std::pair<std::string, int32_t>> good = {
        {"0", 0},           {" 42 ", 42},        {"+7", 7},      {"\t-5\n", -5},
        {"007", 7},         {"-0", 0},           {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"2147483647", std::numeric_limits<int32_t>::max()},
    };
    for (const auto& [text, value] : good) {
        EXPECT_EQ(ParseInt32(text), value) << text;
        // Starts at a value no row expects, so a parser that reports success without writing is
        // caught.
        int32_t out = -1;
        EXPECT_TRUE(TryParseInt32(text, out)) << text;
        EXPECT_EQ(out, value);
    }
    // Bad format wins over overflow: the long digit run ending in x must give FormatError, so
    // scanning has to go on after the value no longer fits. Digits outside ASCII are refused.
    for (const char* bad : {"", " ", "+", "-", "1 2", "1.0", "0x10", "1e3", "--1", "\xEF\xBC\x91",
                            "99999999999999999999x"}) {
        EXPECT_THROW(ParseInt32(std::string(bad)), FormatError) << bad;
        int32_t out = -1;
        EXPECT_FALSE(TryParseInt32(bad, out)) << bad;
        // A failed parse overwrites the output with 0 and doesn't leave the caller's old value.
        EXPECT_EQ(out, 0);
    }
    // The first two values lie just one step outside the 32-bit range.
    for (const char* big : {"2147483648", "-2147483649", "99999999999999999999999"}) {
        EXPECT_THROW(ParseInt32(std::string(big)), OverflowError) << big;
        int32_t out = -1;
        EXPECT_FALSE(TryParseInt32(big, out)) << big;
    }
    // A missing text is told apart from a blank one, which gives FormatError.
    EXPECT_THROW(ParseInt32(std::nullopt), ArgumentNullError);

    EXPECT_EQ(ParseInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(ParseInt64(" -9223372036854775808"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(ParseInt64("5000000000"), 5000000000);
    EXPECT_THROW(ParseInt64("9223372036854775808"), OverflowError);
    EXPECT_THROW(ParseInt64("12ab"), FormatError);
    EXPECT_THROW(ParseInt64(std::nullopt), ArgumentNullError);
}

TEST(TextTest, ParseRealsInvariant) {
    const double inf = std::numeric_limits<double>::infinity();
    // Values out of range still parse: 1e400 becomes infinity and 1e-400 becomes 0. Digits may be
    // absent on one side of the point, but not on both.
    const std::vector<std::pair<std::string, double>> good = {
        {"1.5", 1.5},      {" -2.5e3 ", -2500},  {"+.5", 0.5},        {"1.", 1},     {"007", 7},
        {"1E-2", 0.01},    {"1e+2", 100},        {"1e400", inf},      {"-1e400", -inf}, {"1e-400", 0},
        {"Infinity", inf}, {"-infinity", -inf},  {"0.1", 0.1},
    };
    for (const auto& [text, value] : good) {
        const auto parsed = ParseDoubleInvariant(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(*parsed, value) << text;
    }
    // NaN never equals itself, so it can't be a row in the table above.
    EXPECT_TRUE(std::isnan(*ParseDoubleInvariant("NaN")));
    // Hex, inf and nan(1) are forms that strtod accepts, so the parser can't simply hand its input
    // to it. A comma is never a decimal separator.
    for (const char* bad : {"", ".", "e5", "1e", "1e+", "1,5", "0x10", "inf", "nan(1)", "1.5f", "--1", "1 .5",
                            "+-1", "1..2"}) {
        EXPECT_FALSE(ParseDoubleInvariant(bad).has_value()) << bad;
    }

    EXPECT_EQ(ParseFloatInvariant("0.1"), 0.1f);
    EXPECT_EQ(ParseFloatInvariant("3.4028235e38"), std::numeric_limits<float>::max());
    EXPECT_EQ(ParseFloatInvariant("1e39"), std::numeric_limits<float>::infinity());
    // Too small for a float; the comparison holds for a zero of either sign.
    EXPECT_EQ(ParseFloatInvariant("-1e-50"), 0.0f);
    EXPECT_FALSE(ParseFloatInvariant("1,0").has_value());
}

TEST(TextTest, ShortestNumberText) {
    // The rows place the switch to exponent form: 123456789012345 and 0.00001 stay plain, while
    // 1e15 and 1e-6 do not. Exponents carry a sign and at least two digits.
    const std::vector<std::pair<double, std::string>> doubles = {
        {0.0, "0"},
        {-0.0, "-0"},
        {2.0, "2"},
        {-1.5, "-1.5"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1.25e16, "1.25E+16"},
        {0.00001, "0.00001"},
        {1e-6, "1E-06"},
        {-2.5e-7, "-2.5E-07"},
        {1.5e300, "1.5E+300"},
        {5e-324, "5E-324"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& [value, text] : doubles) EXPECT_EQ(DoubleToText(value), text);

    // Digits are the fewest that identify the float itself. Widening 0.1f to double first would
    // print 0.10000000149011612.
    const std::vector<std::pair<float, std::string>> floats = {
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {16777216.0f, "16777216"},
        {1e20f, "1E+20"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
    };
    for (const auto& [value, text] : floats) EXPECT_EQ(FloatToText(value), text);
}

TEST(TextTest, BlankTests) {
    EXPECT_TRUE(IsNullOrEmpty(std::nullopt));
    EXPECT_TRUE(IsNullOrEmpty(std::string()));
    EXPECT_FALSE(IsNullOrEmpty(std::string(" ")));

    EXPECT_TRUE(IsNullOrWhiteSpace(std::nullopt));
    // White space is judged by code point, so multi-byte spaces count. An invalid byte is not
    // blank.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true},
        {" \t\r\n\v\f", true},
        {"\xC2\x85\xC2\xA0", true},                      // U+0085, U+00A0
        {"\xE1\x9A\x80\xE2\x80\x80\xE2\x80\x8A", true},  // U+1680, U+2000, U+200A
        {"\xE2\x80\xA8\xE2\x80\xA9\xE2\x80\xAF", true},  // U+2028, U+2029, U+202F
        {"\xE2\x81\x9F\xE3\x80\x80", true},              // U+205F, U+3000
        {"\xE2\x80\x8B", false},                         // zero-width space is not white space
        {"\xE1\xA0\x8E", false},                         // U+180E neither
        {" a ", false},
        {"\xFF", false},
    };
    for (const auto& [text, blank] : cases) EXPECT_EQ(IsNullOrWhiteSpace(text), blank) << text;
}

TEST(TextTest, SmallHelpers) {
    EXPECT_EQ(OrEmpty(std::nullopt), "");
    EXPECT_EQ(OrEmpty(std::string("x")), "x");

    const std::vector<std::pair<std::string, std::string>> paths = {
        {"a/b/c.txt", "c.txt"}, {"c.txt", "c.txt"}, {"dir/", ""}, {"", ""}, {"/root", "root"}};
    for (const auto& [path, name] : paths) EXPECT_EQ(FileNamePart(path), name) << path;

    // Fractions are cut toward zero and values out of range stop at the nearer limit. A plain cast
    // of 3e9 or NaN to int32_t is undefined behaviour in C++, so both need handling before the
    // conversion.
    const std::vector<std::pair<double, int32_t>> truncations = {
        {1.9, 1},
        {-1.9, -1},
        {0.0, 0},
        {2147483647.5, std::numeric_limits<int32_t>::max()},
        {3e9, std::numeric_limits<int32_t>::max()},
        {-2147483648.9, std::numeric_limits<int32_t>::min()},
        {-3e9, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::max()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& [value, truncated] : truncations) EXPECT_EQ(TruncToInt32(value), truncated) << value;

    EXPECT_TRUE(StartsWith("prefix.rest", "prefix"));
    // The comparison is case-sensitive.
    EXPECT_FALSE(EndsWith("a.json", ".JSON"));
    EXPECT_TRUE(Contains("needle in hay", "in h"));
}

}  // namespace
