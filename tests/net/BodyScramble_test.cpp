#include "net/BodyScramble.h"

#include <gtest/gtest.h>

#include "engine/Errors.h"
#include "engine/Json.h"
#include "support/HttpTestSetup.h"

namespace {

using Kovra::Net::DecodeBody;
using Kovra::Net::EncodeBody;
using Kovra::Net::ScrambleBytes;
using Kovra::Net::ScrambleSteps;
using Kovra::Testing::kTestScrambleSteps;

// Answers computed outside the project with the steps 1 to 10.
TEST(BodyScrambleTest, MatchesTheKnownAnswers) {
    Engine::Json version;
    version["server_name"] = "TestCluster";
    version["version"] = "1.0.5";
    version["device"] = "dev-1";
    Engine::Json accent;
    accent["k"] = "\xC3\xA9\n";
    struct Case {
        std::string json;
        std::string body;
    };
    const Case cases[] = {
        {Engine::WriteJson(version),
         "e92MZY12ZY1fbmGSZSI6Iqtlc3RDbIpzdGVyIizddmVyc2lvbt06IjEuMC41ItMiZGV2aWNlIjrdm2WJLTHdfQ=="},
        {Engine::WriteJson(accent), "e92UIsUiXIowMEXGXG4ifQ=="},
        {"x", "eA=="},
        {"", ""},
    };
    EXPECT_EQ(cases[1].json, R"({"k":"\u00E9\n"})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(EncodeBody(c.json, kTestScrambleSteps), c.body);
        EXPECT_EQ(DecodeBody(c.body, kTestScrambleSteps), c.json);
    }
}

TEST(BodyScrambleTest, LeavesByteZeroAndInvertsByteOne) {
    struct Case {
        std::vector<uint8_t> in;
        ScrambleSteps steps;
        std::vector<uint8_t> out;
    };
    const ScrambleSteps huge = {2147483647, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const Case cases[] = {
        {{0x41}, kTestScrambleSteps, {0x41}},
        {{0x41, 0x42}, kTestScrambleSteps, {0x41, 0xBD}},
        // positions 1, 2, 4, 7
        {{0, 0, 0, 0, 0, 0, 0, 0}, kTestScrambleSteps, {0, 0xFF, 0xFF, 0, 0xFF, 0, 0, 0xFF}},
        // a step that would wrap a 32-bit position ends the walk instead
        {{1, 2, 3}, huge, {1, 0xFD, 3}},
        {{}, kTestScrambleSteps, {}},
    };
    for (const auto& c : cases) {
        auto bytes = c.in;
        ScrambleBytes(bytes, c.steps);
        EXPECT_EQ(bytes, c.out);
        ScrambleBytes(bytes, c.steps);
        EXPECT_EQ(bytes, c.in);  // its own inverse
    }
}

TEST(BodyScrambleTest, RefusesStepsThatWouldNotMoveOn) {
    std::vector<uint8_t> bytes(4, 0);
    for (const int32_t bad : {0, -1, -2147483647 - 1}) {
        ScrambleSteps steps = kTestScrambleSteps;
        steps[3] = bad;
        EXPECT_THROW(ScrambleBytes(bytes, steps), Engine::ArgumentError) << bad;
    }
}

TEST(BodyScrambleTest, ABodyThatIsNotBase64DecodesToNothing) {
    for (const char* body : {"e92", "e9=2", "e92*fQ==", "{\"a\":1}"}) EXPECT_EQ(DecodeBody(body, kTestScrambleSteps), std::nullopt) << body;
}

}  // namespace
