/*
 * Checks that the first read of the device identifier makes a random UUID and stores it in the
 * preferences, and that later reads return the stored text as it is. Each test compares what
 * DeviceId returns with the preference entry or with an earlier identifier.
 */
#include "core/KovraDeviceInfo.h"

#include <gtest/gtest.h>

#include <cctype>

#include "support/EngineTest.h"

namespace {

using Kovra::KovraDeviceInfo;

class KovraDeviceInfoTest : public Kovra::Testing::EngineTest {};

TEST_F(KovraDeviceInfoTest, FirstReadMakesAndStoresAUuidLaterReadsReturnIt) {
    const std::string first = KovraDeviceInfo::Instance().DeviceId();
    ASSERT_EQ(first.size(), 36u);
    for (size_t i = 0; i < first.size(); ++i) {
        // The 36 characters are groups of 8, 4, 4, 4 and 12 hexadecimal digits, which puts the
        // dashes at 8, 13, 18 and 23.
        if (i == 8 || i == 13 || i == 18 || i == 23) EXPECT_EQ(first[i], '-') << first;
        else EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(first[i])) && !std::isupper(first[i])) << first;
    }
    EXPECT_EQ(first[14], '4') << "version 4";
    EXPECT_EQ(prefs().GetString("Kovra_Device_Id"), first);
    EXPECT_EQ(prefs().SaveCount(), 0) << "the write is not forced to disk";
    EXPECT_EQ(KovraDeviceInfo::Instance().DeviceId(), first) << "the second read returns the stored one";
    EXPECT_EQ(prefs().GetString("Kovra_Device_Id"), first);
}

TEST_F(KovraDeviceInfoTest, AStoredValueIsReturnedUnchangedWhateverItHolds) {
    // None of these is a UUID: the value is not validated, so an entry that exists is enough to
    // stop a new one being made.
    for (const char* stored : {"", "not-a-uuid", "  X  "}) {
        prefs().SetString("Kovra_Device_Id", stored);
        EXPECT_EQ(KovraDeviceInfo::Instance().DeviceId(), stored);
        // The fallback "x" equals none of the stored values, so a deleted entry could not pass for
        // an unchanged one.
        EXPECT_EQ(prefs().GetString("Kovra_Device_Id", "x"), stored) << "nothing replaces it";
    }
}

TEST_F(KovraDeviceInfoTest, TwoInstallationsGetDifferentIdentifiers) {
    const std::string first = KovraDeviceInfo::Instance().DeviceId();
    // With the entry gone the next read must generate again; the new random source plays the
    // second device.
    runtime().Prefs().DeleteAll();
    runtime().ReplaceRandom(std::make_unique<Engine::SeededRandom>(7));
    EXPECT_NE(KovraDeviceInfo::Instance().DeviceId(), first);
}

}  // namespace
