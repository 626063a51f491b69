#include "sdk/SDKAccountInfo.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

class SDKAccountInfoTest : public Kovra::Testing::EngineTest {};

TEST_F(SDKAccountInfoTest, TheTimeStampIsAUtcFileTimeWhateverTheLocalZone) {
    struct Case {
        int64_t unixMillis;
        const char* expected;
    };
    // Before 1970 too: the text has no sign while the instant is after 1601.
    for (const Case c : {Case{0, "116444736000000000"}, Case{1, "116444736000010000"},
                         Case{Kovra::Testing::kTestEpochMillis, "134179271665350000"},
                         Case{-11644473600000, "0"}}) {
        wall().Set(c.unixMillis);
        EXPECT_EQ(Kovra::SDK::SDKAccountInfo::UtcFileTimeNow(), c.expected) << c.unixMillis;
    }
    // The zone (UTC+8 here) does not shift it.
    runtime().ReplaceTimeZone(std::make_unique<Engine::FixedRulesZone>("America/Los_Angeles", -480));
    wall().Set(0);
    EXPECT_EQ(Kovra::SDK::SDKAccountInfo::UtcFileTimeNow(), "116444736000000000");
}

}  // namespace
