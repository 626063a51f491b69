/*
 * Drives the simulator implementation of the SDK facade, built directly rather than chosen by
 * SdkZuvo::current(). The fixture shares one settings object with AppSettings, so a test can
 * change the uid after construction and the next call sees it. Callbacks are checked for running
 * inside the call that causes them, with no frame in between. A parameterised test covers how the
 * player identifier is chosen from the stored account, the entry settings and the device.
 */
#include "sdk/SdkZuvo_Simulator.h"

#include <gtest/gtest.h>

#include "core/AppSettings.h"
#include "support/EngineTest.h"

namespace {

using Kovra::SDK::SdkTextMap;
using Kovra::SDK::SdkZuvo_Simulator;

class SdkZuvoSimulatorTest : public Kovra::Testing::EngineTest {
protected:
    // Members are built before this body runs, so sdk exists before the settings are installed.
    // That works because the uid is read when an account record is asked for, not at construction.
    SdkZuvoSimulatorTest() {
        settings->Uid = "xxx01";
        Kovra::AppSettings::Instance().SetAppEntrySettings(settings);
    }

    // Held here as well as by AppSettings, so PlayerUidTest can change Uid through this pointer
    // after installation.
    std::shared_ptr<AppEntrySettings> settings = std::make_shared<AppEntrySettings>();
    SdkZuvo_Simulator sdk;
};

TEST_F(SdkZuvoSimulatorTest, IsReadyFromCreationAndOffersNoSwitchLogoutOrExit) {
    EXPECT_TRUE(sdk.SdkInitSuccess());
    EXPECT_TRUE(sdk.LoginSuccess());
    EXPECT_TRUE(sdk.IsVisitorAccount());
    EXPECT_TRUE(sdk.IapInitSuccess());
    EXPECT_TRUE(sdk.QueryGoodsInfoSuccess());
    EXPECT_TRUE(sdk.AdInitSuccess());
    EXPECT_FALSE(sdk.SupportSwitchAccount());
    EXPECT_FALSE(sdk.SupportLogout());
    EXPECT_FALSE(sdk.TryExitApp());
}

TEST_F(SdkZuvoSimulatorTest, AbsentValuesStayAbsentAndMapsAreNewEachCall) {
    EXPECT_FALSE(sdk.GetPrice("gem_6").has_value());
    EXPECT_FALSE(sdk.GetRewardAdShowEcpm().has_value()) << "absent, not an empty map";
    SdkTextMap first = sdk.GetSystemInfo();
    EXPECT_EQ(first.Count(), 0u);
    first.Set("x", "y");
    // The "x" entry went into the copy held by first; a shared map would now count 1.
    EXPECT_EQ(sdk.GetSystemInfo().Count(), 0u);

    const SdkTextMap login = sdk.GetLoginInfo();
    EXPECT_EQ(login.Keys(), (std::vector<std::string>{"uid", "login_type"}));
    EXPECT_EQ(login.At("uid"), "");
    EXPECT_EQ(login.At("login_type"), "visitor");
}

TEST_F(SdkZuvoSimulatorTest, EveryCallbackRunsInsideItsCallAndEmptySlotsAreSkipped) {
    // Empty slots: each call returns and reports nothing.
    sdk.Login();
    sdk.BindAccount();
    sdk.Logout();
    sdk.Pay({});
    sdk.ShowAd("p", "player", nullptr);

    std::vector<std::string> heard;
    sdk.SetCallbackLogin([&](bool ok) { heard.push_back("login " + std::to_string(ok)); });
    sdk.SetCallbackBindAccount([&](bool ok) { heard.push_back("bind " + std::to_string(ok)); });
    sdk.SetCallbackLogout([&](bool ok) { heard.push_back("logout " + std::to_string(ok)); });
    sdk.SetCallbackPayEnd([&](bool ok, const std::optional<std::string>& message) {
        heard.push_back("pay " + std::to_string(ok) + (message ? " text" : " absent"));
    });
    sdk.SetCallbackAdResult([&](bool ok) { heard.push_back("ad " + std::to_string(ok)); });
    bool biLogCalled = false;

    sdk.Login();
    EXPECT_EQ(heard.size(), 1u) << "before the call returns";
    sdk.BindAccount();
    sdk.Logout();
    SdkTextMap data;
    // The simulator does not parse the price, so this text still ends in a successful payment,
    // while the channel implementation throws on such a value.
    data.Set("price", "not even a number");
    sdk.Pay(data);
    sdk.ShowAd("p", "player", [&](const std::string&) { biLogCalled = true; });
    // One entry for each call, in call order. std::to_string(true) gives "1", and the payment
    // message is absent, not an empty text.
    EXPECT_EQ(heard, (std::vector<std::string>{"login 1", "bind 1", "logout 1", "pay 1 absent", "ad 1"}));
    EXPECT_FALSE(biLogCalled);
    // Two lines for the two Login calls so far, including the one made with an empty slot; the
    // other operations log nothing at this level.
    EXPECT_EQ(log().Texts(Engine::LogLevel::Info), (std::vector<std::string>{"调用sdk登陆", "调用sdk登陆"}));

    // Writing a slot replaces it; an empty one clears it.
    sdk.SetCallbackLogin(nullptr);
    sdk.Login();
    // Still the five entries from before, so the cleared slot was skipped.
    EXPECT_EQ(heard.size(), 5u);
}

struct UidCase {
    // Absent means that the key is not stored at all.
    std::optional<std::string> customAccount;
    std::string entryUid;
    std::string expected;  // "<device>" stands for the device identifier
};

// GoogleTest finds this function by argument-dependent lookup and uses it to describe the
// parameter when a case fails.
void PrintTo(const UidCase& c, std::ostream* os) {
    *os << "stored " << c.customAccount.value_or("<none>") << ", uid " << c.entryUid;
}

class PlayerUidTest : public SdkZuvoSimulatorTest, public ::testing::WithParamInterface<UidCase> {};

TEST_P(PlayerUidTest, TheAccountRecordCarriesThePlayerIdentifier) {
    const UidCase c = GetParam();
    if (c.customAccount) prefs().SetString("CustomAccount", *c.customAccount);
    settings->Uid = c.entryUid;
    const std::string device = runtime().App().deviceUniqueIdentifier;
    std::string expected = c.expected;
    // 8 is the length of "<device>". The identifier is known only at run time, so the table holds
    // this marker instead.
    if (const auto at = expected.find("<device>"); at != std::string::npos) expected.replace(at, 8, device);

    const auto info = sdk.GetSdkAccountInfo();
    EXPECT_EQ(info.uid, expected);
    EXPECT_EQ(info.device_token, device);
    EXPECT_EQ(info.login_type, "visitor");
    EXPECT_EQ(info.sign, "");
    EXPECT_EQ(info.avatar, "");
    EXPECT_FALSE(info.nick);
    EXPECT_EQ(info.userID, 0);
    EXPECT_FALSE(info.sdkUserID);
    // Fails only if the key exists though the case did not store it: working out the identifier
    // must not save it.
    EXPECT_FALSE(prefs().HasKey("CustomAccount") && !c.customAccount) << "nothing is written";
}

// The stored account goes before the entry uid, and the device identifier comes last. A lower-case
// "uuid:" prefix is cut off, so "uuid:abc" gives "abc"; other text gets "Client_" in front, so
// "UUID:abc" becomes "Client_UUID:abc". Test names come from the row index, so a row inserted in
// the middle renames those after it.
INSTANTIATE_TEST_SUITE_P(Rules, PlayerUidTest,
                         ::testing::Values(UidCase{"uuid:abc", "xxx01", "abc"}, UidCase{"uuid:", "xxx01", ""},
                                           UidCase{"UUID:abc", "xxx01", "Client_UUID:abc"},
                                           UidCase{"abc", "xxx01", "Client_abc"},
                                           UidCase{std::nullopt, "xxx01", "Client_xxx01"},
                                           UidCase{"", "xxx01", "Client_xxx01"},
                                           UidCase{std::nullopt, "uuid:e1", "e1"},
                                           UidCase{std::nullopt, "", "Client_<device>"}),
                         [](const ::testing::TestParamInfo<UidCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(SdkZuvoSimulatorTest, TheStoredAccountIsReadAtEveryCall) {
    EXPECT_EQ(sdk.GetSdkAccountInfo().uid, "Client_xxx01");
    // Stored after the first call; a value cached by that call would still give "Client_xxx01".
    prefs().SetString("CustomAccount", "uuid:later");
    EXPECT_EQ(sdk.GetSdkAccountInfo().uid, "later");
}

TEST_F(SdkZuvoSimulatorTest, EachAccountRecordIsNewWithTheTimeOfItsCall) {
    wall().Set(0);
    auto first = sdk.GetSdkAccountInfo();
    EXPECT_EQ(first.time_stamp, "116444736000000000");
    // One millisecond is 10000 steps of 100 ns, which is exactly the difference between the two
    // stamps.
    wall().Advance(1);
    auto second = sdk.GetSdkAccountInfo();
    EXPECT_EQ(second.time_stamp, "116444736000010000");
    first.uid = "changed";
    EXPECT_NE(second.uid, "changed");
}

}  // namespace
