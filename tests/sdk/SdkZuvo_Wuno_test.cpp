/*
 * Drives the channel facade against a scripted Java side and checks both directions: which Java
 * calls a facade method makes, and which flags and callbacks a report from Java changes. Reports
 * pass through the WunoSdkManager bridge, whose callback slots the facade fills, so some tests
 * look at the bridge as well. Payment is followed most closely: the order map must be complete and
 * its numbers readable before a log line, a callback or a Java call happens.
 */
#include "sdk/SdkZuvo_Wuno.h"

#include <gtest/gtest.h>

#include "engine/Errors.h"
#include "sdk/WunoSdkManager.h"
#include "support/ScriptedChannel.h"

namespace {

using Engine::JavaArgs;
using Engine::JavaValue;
using Engine::LogLevel;
using Kovra::SDK::SdkTextMap;
using Kovra::SDK::SdkValueMap;
using Kovra::SDK::SdkZuvo_Wuno;

class SdkZuvoWunoTest : public Kovra::Testing::ScriptedChannelTest {
protected:
    // The bridge object must exist before a test's first Report, since a message to a missing
    // SDKManager object is dropped. Some tests report before they use sdk, so the bridge is
    // created here for all of them.
    SdkZuvoWunoTest() { WunoSdkManager::Instance(); }

    // Posts the message and runs one frame, in which the bridge handles it, so checks that follow
    // a Report see its effects.
    void Report(const std::string& method, const std::string& text) {
        java().Report(method, text);
        Tick();
    }

    // A complete and valid order, from which the refusal test removes or spoils one key at a time.
    // The values differ from each other so that swapped fields show up, and the game order
    // 9000000000 does not fit in 32 bits, so a narrower type would change it.
    static SdkTextMap PayMap() {
        SdkTextMap data;
        data.Set("product_id", "gem_6");
        data.Set("product_name", "Gems");
        data.Set("price", "6");
        data.Set("diamond", "60");
        data.Set("serverId", "s1");
        data.Set("serverName", "Sea");
        data.Set("player_id", "p9");
        data.Set("player_name", "Kai");
        data.Set("level", "12");
        data.Set("sdk_order_id", "o-1");
        data.Set("game_order_id", "9000000000");
        data.Set("extension", "ext");
        data.Set("charge_id", "3");
        return data;
    }

    // Built directly, so neither the settings nor the once-per-process choice plays a part.
    SdkZuvo_Wuno sdk;
};

TEST_F(SdkZuvoWunoTest, InitialisationFollowsTheBridgesReportsAndPaymentIsAlwaysReady) {
    EXPECT_FALSE(sdk.SdkInitSuccess());
    EXPECT_TRUE(sdk.IapInitSuccess());
    EXPECT_FALSE(sdk.AdInitSuccess());
    sdk.InitSdk();
    EXPECT_TRUE(java().Calls().empty()) << "the SDK reports on its own";
    Report("OnInitSuccess", "");
    EXPECT_TRUE(sdk.SdkInitSuccess());
    Report("OnInitFail", "");
    EXPECT_FALSE(sdk.SdkInitSuccess()) << "a later failure makes it false again";
    sdk.InitIAP();
    sdk.InitAd();
    // True with no frame or report in between: InitAd sets this flag by itself.
    EXPECT_TRUE(sdk.AdInitSuccess());
    EXPECT_TRUE(sdk.IapInitSuccess());
}

TEST_F(SdkZuvoWunoTest, SystemInformationHasTwentyThreeKeysInOrderWithRepeatsAndAbsentValuesKept) {
    // oaid is not among these fourteen values, which leads to the row without a value below.
    reportParams = {{"m1", "M1"},           {"m2", "M2"},       {"app_version", "1.0.5"}, {"os_version", "13"},
                    {"channel", "gp"},       {"sdk_uid", "su"},  {"rh_uid", "ru"},         {"package_name", "pkg"},
                    {"appkey", "key"},       {"model", "Pixel"}, {"android_id", "aid"},    {"region", "SG"},
                    {"brand", "G"},          {"app_code", "77"}};
    runtime().App().systemLanguage = Engine::SystemLanguage::ChineseTraditional;
    runtime().App().reachability = Engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    const SdkTextMap info = sdk.GetSystemInfo();
    using Row = std::pair<std::string, std::optional<std::string>>;
    // Some report values fill two keys: app_version also gives version, channel gives gamechannel,
    // sdk_uid gives userid and rh_uid gives uid. The appid, language, resolution and network rows
    // do not depend on the report. Comparing vectors of pairs checks the order as well as the
    // content.
    const std::vector<Row> expected = {
        {"m1", "M1"},          {"m2", "M2"},         {"app_version", "1.0.5"},  {"version", "1.0.5"},
        {"os_version", "13"},  {"channel", "gp"},    {"gamechannel", "gp"},     {"sdk_uid", "su"},
        {"userid", "su"},      {"rh_uid", "ru"},     {"uid", "ru"},             {"appid", "tavri"},
        {"package_name", "pkg"}, {"appkey", "key"},  {"model", "Pixel"},        {"android_id", "aid"},
        {"region", "SG"},      {"brand", "G"},       {"oaid", std::nullopt},    {"language", "ChineseTraditional"},
        {"resolution", "1080x2400"}, {"network", "ReachableViaCarrierDataNetwork"}, {"app_code", "77"},
    };
    EXPECT_EQ(std::vector<Row>(info.begin(), info.end()), expected);
    // One fetch serves all rows. A fetch per key would repeat the Java calls and the log text that
    // goes with each of them.
    EXPECT_EQ(CallsOf("getReportParams").size(), 1u);
}

TEST_F(SdkZuvoWunoTest, WithoutReportParametersOnlyTheDeviceKeysRemain) {
    reportParamsAvailable = false;
    runtime().Device().screenWidth = 720;
    runtime().Device().screenHeight = 1280;
    const SdkTextMap info = sdk.GetSystemInfo();
    // Keys fed by the report are missing altogether here, unlike oaid in the test above, which is
    // present without a value.
    EXPECT_EQ(info.Keys(), (std::vector<std::string>{"appid", "language", "resolution", "network"}));
    EXPECT_EQ(info.At("resolution"), "720x1280");
    EXPECT_TRUE(log().Has(LogLevel::Error, "WunoSDK GetReportParams Failed"));
}

TEST_F(SdkZuvoWunoTest, PayReportsThePriceInCentsBeforeSendingTheRecord) {
    std::vector<std::string> heard;
    sdk.SetCallbackPayEnd([&](bool ok, const std::optional<std::string>& message) {
        heard.push_back(std::string(ok ? "true" : "false") + (message ? " text" : " absent"));
    });
    sdk.Pay(PayMap());

    const std::string target = std::string(kActivityClass) + "#" + std::to_string(activity.id) + ".";
    // Three fields have no key of their own in the map: productDesc repeats product_name, buyNum
    // is 1 and vip is "0". The price, coinNum, gameOrderId and chargeId texts become JSON numbers,
    // while roleLevel stays text.
    const std::string record =
        R"({"productId":"gem_6","productName":"Gems","productDesc":"Gems","price":6,"ratio":10,"buyNum":1,)"
        R"("coinNum":60,"serverId":"s1","serverName":"Sea","roleId":"p9","roleName":"Kai","roleLevel":"12",)"
        R"("vip":"0","orderID":"o-1","gameOrderId":9000000000,"extension":"ext","chargeId":3})";
    // The whole call list is compared, so order counts: the activity is fetched, the price event
    // goes out with 6 x 100 = 600, and the record follows as one string argument.
    // DescribeJavaValue puts the record in the same quoted form that the call list uses.
    EXPECT_EQ(java().CallTexts(), (std::vector<std::string>{
                                      std::string(kActivityClass) + ".GetCurrentActivity()",
                                      target + "OnEventPurchaseTencent(600)",
                                      target + "Pay(" + Engine::DescribeJavaValue(record) + ")",
                                  }));
    // The logged text leaves out gameOrderId, which the JSON record contains.
    EXPECT_EQ(log().Texts(LogLevel::Info),
              std::vector<std::string>{"Pay Parm Struct:Pay Data productId:gem_6,productName:Gems,productDesc:Gems,"
                                       "price:6,ratio:10,buyNum:1,coinNum:60,serverId:s1,serverName:Sea,roleId:p9,"
                                       "roleName:Kai,roleLevel:12,vip:0,orderID:o-1,extension:ext,chargeId:3"});

    // Both reports carry a text, yet the facade's callback gets no message. The second answer
    // shows that the callback stays installed after the first.
    Report("OnPayCancel", "user closed it");
    Report("OnPaySuccess", "ok");
    EXPECT_EQ(heard, (std::vector<std::string>{"false absent", "true absent"}));
}

// One spoiled entry of PayMap. A missing key and a key with an absent value are different inputs,
// and remove decides between them.
struct BadPay {
    const char* name;
    const char* key;
    std::optional<std::string> value;  // absent with remove: the key is missing
    bool remove;
};

TEST_F(SdkZuvoWunoTest, PayRefusesMissingKeysAndBadNumbersBeforeAnythingHappens) {
    int earlier = 0;
    // Marks the bridge's payment slot. A Pay that goes through puts its own callback there, so if
    // this one still counts a report at the end, the refused calls stopped before that step.
    WunoSdkManager::onCallBackPay = [&](bool, const std::string&, const std::string&) { ++earlier; };
    // Two rows sit beyond integer ranges: 3000000000 exceeds the 32-bit maximum 2147483647, and
    // 9223372036854775808 is 2^63, one more than a signed 64-bit integer holds. "6.5" and "6a"
    // show that the whole text must be an integer, not only its beginning.
    const BadPay cases[] = {
        {"no extension", "extension", std::nullopt, true},
        {"no product name", "product_name", std::nullopt, true},
        {"fractional price", "price", "6.5", false},
        {"absent price", "price", std::nullopt, false},
        {"price with letters", "price", "6a", false},
        {"diamond beyond 32 bits", "diamond", "3000000000", false},
        {"order beyond 64 bits", "game_order_id", "9223372036854775808", false},
        {"empty charge", "charge_id", "", false},
    };
    for (const auto& c : cases) {
        // Each round starts from a new valid map, so the one changed key is the sole cause of the
        // throw.
        SdkTextMap data = PayMap();
        if (c.remove) data.Remove(c.key);
        else data.Set(c.key, c.value);
        EXPECT_THROW(sdk.Pay(data), Engine::Error) << c.name;
    }
    // Not even the activity was fetched during the eight refused calls.
    EXPECT_TRUE(java().Calls().empty());
    EXPECT_TRUE(log().Lines().empty());
    Report("OnPaySuccess", "");
    EXPECT_EQ(earlier, 1) << "the bridge's payment callback keeps its earlier value";

    // Numbers may carry a sign and surrounding white space.
    SdkTextMap data = PayMap();
    // " +7 " is read as 7 and reported as 7 x 100 = 700. The negative charge_id is accepted as
    // well.
    data.Set("price", " +7 ");
    data.Set("charge_id", "-1");
    EXPECT_NO_THROW(sdk.Pay(data));
    EXPECT_EQ(CallsOf("OnEventPurchaseTencent").back(),
              std::string(kActivityClass) + "#" + std::to_string(activity.id) + ".OnEventPurchaseTencent(700)");
}

TEST_F(SdkZuvoWunoTest, AfterAFailedInitialisationPayLogsAndInstallsItsCallbackButSendsNothing) {
    // Closes the bridge's guard, which is open until a failure is reported.
    Report("OnInitFail", "");
    bool heard = false;
    sdk.SetCallbackPayEnd([&](bool, const std::optional<std::string>&) { heard = true; });
    sdk.Pay(PayMap());
    EXPECT_TRUE(CallsOf("OnEventPurchaseTencent").empty());
    EXPECT_TRUE(CallsOf("Pay").empty());
    // Two warnings, because Pay takes two guarded steps: the price event goes through the bridge's
    // Call and the record through its Pay.
    EXPECT_EQ(log().Texts(LogLevel::Warning),
              (std::vector<std::string>{"WunoSdkManager.Call,sdk is not init", "WunoSdkManager.Pay,sdk is not init"}));
    EXPECT_TRUE(log().Contains("Pay Parm Struct:Pay Data productId:gem_6"));
    // Calling an empty std::function throws, so ASSERT stops the test before the direct call
    // below.
    ASSERT_TRUE(WunoSdkManager::onCallBackPay);
    WunoSdkManager::onCallBackPay(true, "0", "");
    EXPECT_TRUE(heard);
    EXPECT_FALSE(sdk.TryExitApp());
}

TEST_F(SdkZuvoWunoTest, LoginGoesToJavaAndItsReportSetsTheFlagThenTheCallback) {
    // Reads LoginSuccess() from inside the callback, which proves that the flag is already set
    // when the game hears of the login.
    std::vector<std::string> heard;
    sdk.SetCallbackLogin([&](bool ok) { heard.push_back(std::string(ok ? "true" : "false") + " flag=" +
                                                        (sdk.LoginSuccess() ? "true" : "false")); });
    sdk.Login();
    EXPECT_TRUE(log().Has(LogLevel::Info, "call wunosdk login"));
    EXPECT_EQ(CallsOf("Login").size(), 1u);
    EXPECT_TRUE(heard.empty());
    Report("OnAuthResultOnEngineSide", R"({"token":"tk","userID":42,"sdkUserID":"s42","success":true})");
    EXPECT_EQ(heard, std::vector<std::string>{"true flag=true"});
    // The flag follows the latest result, so a failure after a success clears it.
    Report("OnAuthResultOnEngineSide", R"({"success":false})");
    EXPECT_FALSE(sdk.LoginSuccess());
}

TEST_F(SdkZuvoWunoTest, TheAccountRecordComesFromTheLastLogin) {
    wall().Set(0);
    auto before = sdk.GetSdkAccountInfo();
    // uid is the text form of userID, so before any login it is "0", while the token and sdkUserID
    // are absent.
    EXPECT_EQ(before.uid, "0");
    EXPECT_EQ(before.userID, 0);
    EXPECT_FALSE(before.device_token);
    EXPECT_FALSE(before.sdkUserID);
    EXPECT_EQ(before.login_type, "wuno");
    EXPECT_EQ(before.time_stamp, "116444736000000000");

    Report("OnAuthResultOnEngineSide", R"({"token":"tk","userID":42,"sdkUserID":"s42","success":true})");
    auto after = sdk.GetSdkAccountInfo();
    EXPECT_EQ(after.uid, "42");
    EXPECT_EQ(after.userID, 42);
    EXPECT_EQ(after.device_token, "tk");
    EXPECT_EQ(after.sdkUserID, "s42");
    EXPECT_EQ(after.sign, "");
    EXPECT_EQ(after.avatar, "");
    EXPECT_FALSE(after.nick);
    EXPECT_FALSE(sdk.IsVisitorAccount());
}

TEST_F(SdkZuvoWunoTest, AccountOperationsAndTheLogoutSlotOfTheBridge) {
    bool bound = false;
    sdk.SetCallbackBindAccount([&](bool ok) { bound = ok; });
    // Answers inside the call; no frame runs before the check.
    sdk.BindAccount();
    EXPECT_TRUE(bound);
    EXPECT_TRUE(java().Calls().empty()) << "binding needs no Java call";

    const SdkTextMap login = sdk.GetLoginInfo();
    EXPECT_EQ(login.Keys(), (std::vector<std::string>{"uid", "login_type"}));
    EXPECT_EQ(login.At("login_type"), "wuno");

    int logouts = 0;
    sdk.SetCallbackLogout([&](bool) { ++logouts; });
    // Setting the facade's logout callback fills the bridge's slot, through which the OnLogout
    // report reaches it.
    EXPECT_TRUE(WunoSdkManager::Instance()->onCallBack_Logout);
    EXPECT_TRUE(sdk.CallbackLogout());
    sdk.Logout();
    Report("OnLogout", "");
    // One, not two: Logout() only passes the request on, and the callback waits for the report.
    EXPECT_EQ(logouts, 1);

    java().OnCall("SupportSwitchAccount", [](const JavaArgs&) { return JavaValue(true); });
    EXPECT_TRUE(sdk.SupportSwitchAccount());
    EXPECT_FALSE(sdk.SupportLogout());
    sdk.SwitchAccount();
    EXPECT_EQ(CallsOf("SupportSwitchAccount").size(), 1u);
    EXPECT_EQ(CallsOf("SwitchAccount").size(), 1u);
    EXPECT_EQ(CallsOf("Logout").size(), 1u);
}

TEST_F(SdkZuvoWunoTest, EventsGoToTrackAndAnEmptyCommonEventSendsNothing) {
    SdkValueMap empty;
    // CommonEvent drops an event whose map is empty or null, name included, while SpecialEvent
    // sends its name even with a null map. Of the five calls here, three therefore reach Java.
    sdk.CommonEvent("nothing", &empty);
    sdk.CommonEvent("nothing", nullptr);
    SdkValueMap data;
    data.Set("step_id", std::string("8050"));
    sdk.CommonEvent("converstep", &data);
    sdk.SpecialEvent("special", &data);
    sdk.SpecialEvent("special", nullptr);
    EXPECT_EQ(TrackCalls(), (std::vector<std::pair<std::string, std::string>>{
                                {"converstep", R"({"step_id":"8050"})"}, {"special", ""}, {"special", ""}}));
}

TEST_F(SdkZuvoWunoTest, AdvertisingAnswersAtOnceAndPassesOnlyRevenueAndRewardTexts) {
    std::vector<std::string> heard;
    sdk.SetCallbackAdResult([&](bool ok) { heard.push_back(ok ? "ad true" : "ad false"); });
    const auto biLog = [&](const std::string& text) { heard.push_back("bi " + text); };
    // Before InitAd the answer is false and after it true. Both come inside the call, with no
    // frame in between.
    sdk.ShowAd("reward", "p1", biLog);
    EXPECT_EQ(heard, std::vector<std::string>{"ad false"}) << "the failure text never reaches biLog";
    sdk.InitAd();
    sdk.ShowAd("reward", "p1", biLog);
    EXPECT_EQ(heard.back(), "ad true");
    EXPECT_TRUE(java().Calls().empty());

    struct Status {
        const char* status;
        std::vector<std::string> expected;
    };
    // Only the reward and revenue statuses count as success, with the biLog text first and the
    // answer second. Reaching the end of the advertisement is not enough, since END-COMPLETED
    // gives false. The comparison is case-sensitive, as the lower-case reward status shows.
    for (const Status& s : std::vector<Status>{
             {"ADV-STATE-END-SKIP", {"ad false"}},
             {"ADV-STATE-END-COMPLETED", {"ad false"}},
             {"ADV-STATE-REWARD", {"bi 广告获得奖励", "ad true"}},
             {"ADV-STATE-REVENUE-PAID", {"bi 广告收益触发", "ad true"}},
             {"adv-state-reward", {"ad false"}},
         }) {
        heard.clear();
        // Uses the biLog handed over by the last ShowAd, so the facade must keep that function
        // after ShowAd has returned.
        sdk.OnPlayStatusAd(s.status);
        EXPECT_EQ(heard, s.expected) << s.status;
        EXPECT_TRUE(log().Has(LogLevel::Info, std::string("--------OnPlayStatusAd:") + s.status));
    }

    heard.clear();
    // Removes the status lines of the loop, so that the exact list below covers only the five
    // calls that follow.
    log().Clear();
    sdk.OnLoadAd(true);
    sdk.OnLoadAd(false);
    sdk.OnReadyAd(true);
    sdk.OnReadyAd(false);
    sdk.OnShowAd(false);
    // Five calls give three failures and no success: good news about loading or readiness does not
    // reach the game as a result.
    EXPECT_EQ(heard, (std::vector<std::string>{"ad false", "ad false", "ad false"}));
    EXPECT_EQ(log().Texts(LogLevel::Info),
              (std::vector<std::string>{"--------csj广告加载失败！", "--------OnReady csjAd:True",
                                        "--------OnReady csjAd:False", "--------OnShow cjsAd:False"}));
}

TEST_F(SdkZuvoWunoTest, NoPricesProductsOrFiguresButAnEmptyFigureMap) {
    sdk.QueryGoodsInfo({"gem_6"});
    // Queries count as done with no price behind them, so a caller cannot take this flag as proof
    // that GetPrice has a value.
    EXPECT_TRUE(sdk.QueryGoodsInfoSuccess());
    EXPECT_FALSE(sdk.GetPrice("gem_6"));
    const auto figures = sdk.GetRewardAdShowEcpm();
    // Guards the dereference on the next line. The simulator returns no value from this method, so
    // callers have to handle both.
    ASSERT_TRUE(figures.has_value()) << "an empty map, not absent";
    EXPECT_EQ(figures->Count(), 0u);
}

}  // namespace
