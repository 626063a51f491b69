#include "net/HttpSettings.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"
#include "support/HttpTestSetup.h"

namespace {

using Kovra::Net::HttpSettings;

TEST(HttpSettingsTest, TakesOnlyTenPositive32BitSteps) {
    struct Case {
        const char* json;
        bool usable;
        const char* problemPart;
    };
    const Case cases[] = {
        {R"({"BodyScrambleSteps": [1,2,3,4,5,6,7,8,9,10]})", true, ""},
        {R"({"BodyScrambleSteps": [2147483647,1,1,1,1,1,1,1,1,1]})", true, ""},
        {R"({})", false, "missing"},
        {R"([1,2,3,4,5,6,7,8,9,10])", false, "missing"},
        {R"({"BodyScrambleSteps": "1,2,3"})", false, "no array"},
        {R"({"BodyScrambleSteps": [1,2,3,4,5,6,7,8,9]})", false, "9 values"},
        {R"({"BodyScrambleSteps": [1,2,3,4,5,6,7,8,9,10,11]})", false, "11 values"},
        {R"({"BodyScrambleSteps": [1,2,3,0,5,6,7,8,9,10]})", false, "value 3 is 0"},
        {R"({"BodyScrambleSteps": [1,2,3,4,5,6,7,8,9,-10]})", false, "value 9 is -10"},
        {R"({"BodyScrambleSteps": [1.5,2,3,4,5,6,7,8,9,10]})", false, "value 0 is 1.5"},
        {R"({"BodyScrambleSteps": [2147483648,2,3,4,5,6,7,8,9,10]})", false, "value 0"},
        {R"({"BodyScrambleSteps": ["1",2,3,4,5,6,7,8,9,10]})", false, "value 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto settings = HttpSettings::FromJson(Engine::ParseJson(c.json));
        EXPECT_EQ(settings->BodyScrambleSteps().has_value(), c.usable);
        EXPECT_NE(settings->Problem().find(c.problemPart), std::string::npos) << settings->Problem();
        if (!c.usable) {
            EXPECT_NE(settings->Problem().find("ten positive 32-bit integers"), std::string::npos);
        }
    }
}

class HttpSettingsResourceTest : public Kovra::Testing::EngineTest {};

TEST_F(HttpSettingsResourceTest, TheDemoApplicationShipsAUsableTable) {
    runtime().Builtin().SetRoot(std::filesystem::path(KOVRA_SOURCE_DIR) / "demo/app/builtin");
    std::string problem;
    const auto steps = HttpSettings::LoadSteps(problem);
    ASSERT_TRUE(steps.has_value()) << problem;
    EXPECT_EQ(problem, "");
}

TEST_F(HttpSettingsResourceTest, AMissingResourceIsNamed) {
    std::string problem;
    EXPECT_FALSE(HttpSettings::LoadSteps(problem).has_value());
    EXPECT_EQ(problem, "the built-in resource \"HttpSettings\" is missing");
    Kovra::Testing::InstallHttpSettings(runtime());
    EXPECT_EQ(HttpSettings::LoadSteps(problem), Kovra::Testing::kTestScrambleSteps);
}

}  // namespace
