#include "engine/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/Errors.h"

namespace {

using namespace Engine;

TEST(JsonTest, WriterEscapesStrings) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"abc", R"("abc")"},
        {" ~", R"(" ~")"},
        {"", R"("")"},
        {"\xC3\xA9", R"("\u00E9")"},
        {"\xF0\x9F\x98\x80", R"("\uD83D\uDE00")"},
        {"\x7F", R"("\u007F")"},
        {std::string("\0\x01\x1F", 3), R"("\u0000\u0001\u001F")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {"\v", R"("\u000B")"},
        {"say \"hi\" \\ bye", R"("say \"hi\" \\ bye")"},
        {"a/b", R"("a/b")"},
        {"\xE2\x80\xA8", R"("\u2028")"},
        {"\xEF\xBB\xBF", R"("\uFEFF")"},
        {"\xFF", R"("\uFFFD")"},
        {"a\xE2\x82" "b", R"("a\uFFFDb")"},
        {"x\xC3\xA9y\xC3\xA9", R"("x\u00E9y\u00E9")"},
    };
    for (const auto& [text, wire] : cases) EXPECT_EQ(WriteJson(Json(text)), wire) << wire;
}

TEST(JsonTest, WriterValuesAndStructure) {
    const std::vector<std::pair<Json, std::string>> cases = {
        {Json(nullptr), "null"},
        {Json(true), "true"},
        {Json(false), "false"},
        {Json(1), "1"},
        {Json(-5), "-5"},
        {Json(std::numeric_limits<uint64_t>::max()), "18446744073709551615"},
        {Json(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {Json(2.0), "2.0"},
        {Json(-0.0), "-0.0"},
        {Json(0.1), "0.1"},
        {Json(1.0 / 3.0), "0.3333333333333333"},
        {Json(123456789012345.0), "123456789012345.0"},
        {Json(1e15), "1e+15"},
        {Json(1e20), "1e+20"},
        {Json(1.5e-5), "1.5e-05"},
        {Json(0.0001), "0.0001"},
        {Json(-2.5e300), "-2.5e+300"},
        {Json(std::numeric_limits<double>::quiet_NaN()), "null"},
        {Json(std::numeric_limits<double>::infinity()), "null"},
        {Json::array(), "[]"},
        {Json::object(), "{}"},
        {ParseJson(R"({"a": [1, {"b": null}], "c": {}, "d": [[]]})"), R"({"a":[1,{"b":null}],"c":{},"d":[[]]})"},
        {ParseJson(R"({"k": "\u00e9\n"})"), R"({"k":"\u00E9\n"})"},
        {ParseJson(R"({"\u00e9": 1})"), R"({"\u00E9":1})"},
    };
    for (const auto& [value, wire] : cases) EXPECT_EQ(WriteJson(value), wire) << wire;
}

TEST(JsonTest, WriterKeepsInsertionOrder) {
    Json object;
    object["zeta"] = 1;
    object["alpha"] = 2;
    object["mid"] = Json::array({3, "x"});
    object["zeta"] = 4;  // an existing key keeps its place
    EXPECT_EQ(WriteJson(object), R"({"zeta":4,"alpha":2,"mid":[3,"x"]})");
    EXPECT_EQ(WriteJson(ParseJson(R"({"b":1,"a":2})")), R"({"b":1,"a":2})");
}

TEST(JsonTest, ParseReportsErrors) {
    EXPECT_EQ(ParseJson("[1, 2]"), Json::array({1, 2}));
    try {
        ParseJson("{\"a\": ");
        FAIL() << "no error";
    } catch (const JsonError& e) {
        EXPECT_NE(std::string(e.what()).find("parse error"), std::string::npos) << e.what();
    }
    for (const char* bad : {"", "{", "[1,]", "nul", "{\"a\" 1}", "\"\xFF\"", "1 2", "1e400"}) {
        EXPECT_THROW(ParseJson(bad), JsonError) << bad;
        EXPECT_FALSE(TryParseJson(bad).has_value()) << bad;
    }
    const auto parsed = TryParseJson(R"({"x": 1.5})");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ((*parsed)["x"], 1.5);
}

enum class Mode : uint8_t { Off = 0, On = 1, Auto = 2 };

class JsonReadTest : public testing::Test {
protected:
    const Json source = ParseJson(R"({
        "flag": true, "small": 5, "negative": -1, "big": 5000000000, "huge": 1e300,
        "real": 1.5, "text": "x", "none": null, "ints": [1, 2], "mixed": [1, "a"],
        "flags": [true, false], "names": ["a", null], "mode": 2, "wide": 300
    })");
};

TEST_F(JsonReadTest, IntegersTakeOnlyIntegralValuesThatFit) {
    struct Case {
        const char* key;
        bool assigned;
        int64_t value;
    };
    for (const Case& c : std::vector<Case>{{"small", true, 5},
                                           {"negative", true, -1},
                                           {"big", false, 42},
                                           {"real", false, 42},
                                           {"text", false, 42},
                                           {"flag", false, 42},
                                           {"none", false, 42},
                                           {"missing", false, 42}}) {
        int32_t out = 42;
        EXPECT_EQ(JsonRead(source, c.key, out), c.assigned) << c.key;
        EXPECT_EQ(out, c.value) << c.key;
    }
    int64_t wide = 0;
    EXPECT_TRUE(JsonRead(source, "big", wide));
    EXPECT_EQ(wide, 5000000000);
    uint32_t unsignedOut = 9;
    EXPECT_FALSE(JsonRead(source, "negative", unsignedOut));
    EXPECT_FALSE(JsonRead(source, "big", unsignedOut));
    EXPECT_EQ(unsignedOut, 9u);
    EXPECT_TRUE(JsonRead(source, "small", unsignedOut));
    EXPECT_EQ(unsignedOut, 5u);
}

TEST_F(JsonReadTest, OtherKinds) {
    bool flag = false;
    EXPECT_TRUE(JsonRead(source, "flag", flag));
    EXPECT_TRUE(flag);
    bool notFlag = true;
    EXPECT_FALSE(JsonRead(source, "small", notFlag));
    EXPECT_TRUE(notFlag);

    float single = 0.25f;
    EXPECT_TRUE(JsonRead(source, "small", single));
    EXPECT_EQ(single, 5.0f);
    EXPECT_FALSE(JsonRead(source, "huge", single));  // no float that large
    EXPECT_EQ(single, 5.0f);
    double real = 0;
    EXPECT_TRUE(JsonRead(source, "huge", real));
    EXPECT_EQ(real, 1e300);
    EXPECT_FALSE(JsonRead(source, "text", real));

    std::string text = "default";
    EXPECT_FALSE(JsonRead(source, "none", text));
    EXPECT_FALSE(JsonRead(source, "small", text));
    EXPECT_EQ(text, "default");
    EXPECT_TRUE(JsonRead(source, "text", text));
    EXPECT_EQ(text, "x");

    std::optional<std::string> maybe = "default";
    EXPECT_TRUE(JsonRead(source, "none", maybe));
    EXPECT_FALSE(maybe.has_value());
    maybe = "default";
    EXPECT_FALSE(JsonRead(source, "small", maybe));
    EXPECT_FALSE(JsonRead(source, "missing", maybe));
    EXPECT_EQ(maybe, "default");
    EXPECT_TRUE(JsonRead(source, "text", maybe));
    EXPECT_EQ(maybe, "x");

    Mode mode = Mode::Off;
    EXPECT_TRUE(JsonRead(source, "mode", mode));
    EXPECT_EQ(mode, Mode::Auto);
    EXPECT_FALSE(JsonRead(source, "wide", mode));  // beyond the underlying type
    EXPECT_FALSE(JsonRead(source, "negative", mode));
    EXPECT_EQ(mode, Mode::Auto);
}

TEST_F(JsonReadTest, ListsAreReadWholeOrNotAtAll) {
    std::vector<int32_t> ints = {9};
    EXPECT_TRUE(JsonRead(source, "ints", ints));
    EXPECT_EQ(ints, (std::vector<int32_t>{1, 2}));
    std::vector<int32_t> mixed = {9};
    EXPECT_FALSE(JsonRead(source, "mixed", mixed));
    EXPECT_FALSE(JsonRead(source, "small", mixed));
    EXPECT_EQ(mixed, (std::vector<int32_t>{9}));
    std::vector<bool> flags;
    EXPECT_TRUE(JsonRead(source, "flags", flags));
    EXPECT_EQ(flags, (std::vector<bool>{true, false}));
    std::vector<std::optional<std::string>> names;
    EXPECT_TRUE(JsonRead(source, "names", names));
    EXPECT_EQ(names, (std::vector<std::optional<std::string>>{"a", std::nullopt}));
}

TEST_F(JsonReadTest, NonObjectsReadNothing) {
    int32_t out = 3;
    EXPECT_FALSE(JsonRead(Json::array({1}), "small", out));
    EXPECT_FALSE(JsonRead(Json(5), "small", out));
    EXPECT_FALSE(JsonRead(Json(), "small", out));
    EXPECT_FALSE(JsonRead(source["ints"], "0", out));
    EXPECT_EQ(out, 3);
}

}  // namespace
