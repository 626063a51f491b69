/*
 * Tests the bridge between the engine and the Java SDK by itself, without the facade above it.
 * Calls go down to an activity object that is fetched once, and reports come up as messages that
 * update the bridge's state and run its callbacks. The tests fix the order of steps within a
 * handler, the guard that a failed initialisation closes, the JSON sent to Java, and what is kept
 * out of the log. Callback slots may be empty, and the payment slot belongs to the class rather
 * than to one bridge object.
 */
#include "sdk/WunoSdkManager.h"

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "support/ScriptedChannel.h"

namespace {

using Engine::JavaArgs;
using Engine::JavaValue;
using Engine::LogLevel;

class WunoSdkManagerTest : public Kovra::Testing::ScriptedChannelTest {
protected:
    // Creates the bridge on first use. A test must call this, directly or through a callback
    // assignment, before its first Report, or the message finds no SDKManager object and is
    // dropped.
    WunoSdkManager& bridge() { return *WunoSdkManager::Instance(); }

    // Delivers one report from the Java side.
    void Report(const std::string& method, const std::string& text) {
        java().Report(method, text);
        Tick();
    }

    // Builds the expected line with the frame count of this moment, so it has to be called before
    // another frame runs after the line was logged.
    std::string Tagged(const std::string& message) const {
        return "[" + std::to_string(runtime_->Clock().FrameCount()) + "] <color=white>[WunoSdkManager]</color> " +
               message;
    }

    // Searches all levels, exception texts included, which matters for the token checks: an error
    // message could quote the input.
    bool AnyLineContains(const std::string& part) const {
        for (const auto& line : runtime_->Log().Lines())
            if (line.text.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(WunoSdkManagerTest, IsOneLiveComponentOnAKeptSDKManagerRemadeAfterItsObjectIsDestroyed) {
    auto first = WunoSdkManager::Instance();
    EXPECT_EQ(WunoSdkManager::Instance(), first);
    EXPECT_EQ(first->GetSceneObject()->Name(), "SDKManager");
    EXPECT_TRUE(first->GetSceneObject()->KeptAcrossLoads());
    // Destroys the object behind the bridge's back; the next Instance() has to notice that and
    // build a new one instead of returning the dead component.
    runtime().DestroyNow(first->GetSceneObject());
    auto second = WunoSdkManager::Instance();
    EXPECT_TRUE(second);
    EXPECT_NE(second, first);
    // A remade bridge starts with its guard open again.
    EXPECT_TRUE(second->IsInitSuccess());
}

struct GuardCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and receive
    // the bridge as an argument.
    void (*call)(WunoSdkManager&);
    const char* javaCall;  // described, on the activity object
};

TEST_F(WunoSdkManagerTest, GuardedCallsReachJavaUntilAFailedInitialisationThenWarnInstead) {
    const GuardCase cases[] = {
        {"Login", [](WunoSdkManager& b) { b.Login(); }, "Login()"},
        {"Logout", [](WunoSdkManager& b) { b.Logout(); }, "Logout()"},
        {"SwitchAccount", [](WunoSdkManager& b) { b.SwitchAccount(); }, "SwitchAccount()"},
        {"TryExit", [](WunoSdkManager& b) { EXPECT_TRUE(b.TryExit()); }, "TryExit()"},
        {"Pay", [](WunoSdkManager& b) { b.Pay("{}"); }, "Pay(\"{}\")"},
        {"Call", [](WunoSdkManager& b) { b.Call("Custom", {int32_t{3}, std::string("x")}); }, "Custom(3, \"x\")"},
        {"SetGameRoleInfo", [](WunoSdkManager& b) { b.SetGameRoleInfo(2, "{\"a\":1}"); },
         "SetGameRoleInfo(2, \"{\\\"a\\\":1}\")"},
    };
    // The TryExit row expects true, so Java has to be given that answer before the first loop.
    java().OnCall("TryExit", [](const JavaArgs&) { return JavaValue(true); });
    const std::string target = std::string(kActivityClass) + "#" + std::to_string(activity.id) + ".";

    // IsInitSuccess starts true, so everything reaches Java before any report.
    for (const auto& c : cases) {
        // Keeps the rows apart. The first row also fetches the activity, which is why only the
        // last call is compared.
        java().ClearCalls();
        c.call(bridge());
        EXPECT_EQ(java().CallTexts().back(), target + c.javaCall) << c.name;
    }

    Report("OnInitFail", "boom");
    EXPECT_FALSE(bridge().IsInitSuccess());
    // Java would still answer true, so the false expected below can come only from the guard.
    java().OnCall("TryExit", [](const JavaArgs&) { return JavaValue(true); });
    for (const auto& c : cases) {
        java().ClearCalls();
        log().Clear();
        // Called directly because the lambda in the table expects true.
        if (std::string(c.name) == "TryExit") EXPECT_FALSE(bridge().TryExit());
        else c.call(bridge());
        EXPECT_TRUE(java().Calls().empty()) << c.name;
        EXPECT_EQ(log().Texts(LogLevel::Warning),
                  std::vector<std::string>{std::string("WunoSdkManager.") + c.name + ",sdk is not init"});
    }

    // The calls that are not guarded still go through.
    java().ClearCalls();
    bridge().SupportSwitchAccount();
    bridge().SupportLogout();
    bridge().Track("e");
    bridge().GetPrivacyUrl();
    // Exactly four, with no further fetch of the activity, which was already kept from the first
    // loop.
    EXPECT_EQ(java().Calls().size(), 4u);

    // A later success opens the guard again; a failure is not final.
    Report("OnInitSuccess", "");
    java().ClearCalls();
    bridge().Login();
    EXPECT_EQ(CallsOf("Login").size(), 1u);
}

TEST_F(WunoSdkManagerTest, InitSuccessRunsTheCallbackBeforeAskingForTheGameChannel) {
    java().OnCall("GetGameChannel", [](const JavaArgs&) { return JavaValue(std::string("gp_sea")); });
    std::vector<std::string> seen;
    // Records the channel as it is while the callback runs. A callback that needs the channel
    // identifier cannot rely on it yet at the first success.
    bridge().onCallBack_InitSDK = [&](bool ok) {
        seen.push_back(std::string(ok ? "true" : "false") + " channel=" + bridge().ChannelId().value_or("<absent>"));
    };
    EXPECT_FALSE(bridge().ChannelId());
    Report("OnInitSuccess", "ready");
    EXPECT_EQ(seen, std::vector<std::string>{"true channel=<absent>"});
    EXPECT_EQ(bridge().ChannelId(), "gp_sea");
    EXPECT_TRUE(log().Has(LogLevel::Info, Tagged("OnInitSuccess.ready")));

    Report("OnInitFail", "x");
    // A failed initialisation leaves the channel identifier from the earlier success in place.
    EXPECT_EQ(seen.back(), "false channel=gp_sea");
    EXPECT_EQ(CallsOf("GetGameChannel").size(), 1u) << "a failure does not ask for the channel";
}

TEST_F(WunoSdkManagerTest, TheLoginTokenIsReadButNeverLogged) {
    std::vector<bool> heard;
    bridge().onCallBack_Login = [&](bool ok) { heard.push_back(ok); };
    Report("OnAuthResultOnEngineSide",
           R"({"token":"T0k","userID":42,"sdkUserID":"s42","success":true,"username":"u","sdkUsername":"su",)"
           R"("state":3,"extension":"e","unknown":[1]})");

    // The record is a reference into the bridge. The "unknown" key in the report has no field here
    // and does not disturb the reading.
    const auto& login = bridge().LoginInfo();
    EXPECT_EQ(login.token, "T0k");
    EXPECT_EQ(login.userID, 42);
    EXPECT_EQ(login.sdkUserID, "s42");
    EXPECT_TRUE(login.success);
    EXPECT_EQ(login.username, "u");
    EXPECT_EQ(login.sdkUsername, "su");
    EXPECT_EQ(login.state, 3);
    EXPECT_EQ(login.extension, "e");
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_FALSE(AnyLineContains("T0k")) << DumpLog();
    // Only the token's value is masked. The other keys keep their order, and even the unknown one
    // is still logged.
    EXPECT_TRUE(log().Has(LogLevel::Info, Tagged(R"(OnAuthResultOnEngineSide.{"token":"******","userID":42,)"
                                                 R"("sdkUserID":"s42","success":true,"username":"u","sdkUsername":"su",)"
                                                 R"("state":3,"extension":"e","unknown":[1]})")))
        << DumpLog();
}

TEST_F(WunoSdkManagerTest, AnUnreadableLoginResultShowsOnlyItsLengthAndKeepsTheEarlierLogin) {
    // Creates the bridge, because the next line reports before anything else has touched it.
    bridge();
    Report("OnAuthResultOnEngineSide", R"({"token":"first","userID":1,"success":true})");
    int calls = 0;
    bridge().onCallBack_Login = [&](bool) { ++calls; };
    // Cut short: the parser would quote the token in its message.
    Report("OnAuthResultOnEngineSide", R"({"token":"T0k","userID":)");
    EXPECT_FALSE(AnyLineContains("T0k")) << DumpLog();
    // The cut text {"token":"T0k","userID": is 24 characters long. With no readable structure the
    // token cannot be masked inside it, so the text is left out as a whole.
    EXPECT_TRUE(log().Has(LogLevel::Info, Tagged("OnAuthResultOnEngineSide.<unreadable login result, 24 characters>")))
        << DumpLog();
    EXPECT_EQ(log().Count(LogLevel::Exception), 1u) << "the handler ends with the reader's error";
    EXPECT_EQ(bridge().LoginInfo().token, "first");
    EXPECT_EQ(calls, 0);

    // A value of the wrong kind is an error too, and does not quote the text.
    Report("OnAuthResultOnEngineSide", R"({"token":"T0k","userID":"12"})");
    EXPECT_FALSE(AnyLineContains("T0k")) << DumpLog();
    EXPECT_EQ(log().Count(LogLevel::Exception), 2u);
    // The token comes before the bad userID in the text, yet the old one is still there: a result
    // replaces the record only after it has been read completely.
    EXPECT_EQ(bridge().LoginInfo().token, "first");
}

TEST_F(WunoSdkManagerTest, AFailedLoginStillReplacesTheResultAndMissingKeysTakeDefaults) {
    bridge();
    Report("OnAuthResultOnEngineSide", R"({"token":"a","userID":5,"sdkUserID":"x","success":true})");
    std::vector<bool> heard;
    bridge().onCallBack_Login = [&](bool ok) { heard.push_back(ok); };
    ASSERT_EQ(bridge().LoginInfo().token, "a");
    // The new result is not merged into the old one. Token "a" and userID 5 are gone, although the
    // report does not mention them.
    Report("OnAuthResultOnEngineSide", R"({"success":false})");
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_FALSE(bridge().LoginInfo().token);
    EXPECT_EQ(bridge().LoginInfo().userID, 0);
    EXPECT_FALSE(bridge().LoginInfo().sdkUserID);
    // Masking adds no token to a result that has none.
    EXPECT_TRUE(log().Has(LogLevel::Info, Tagged(R"(OnAuthResultOnEngineSide.{"success":false})")));
}

TEST_F(WunoSdkManagerTest, PaymentAndLogoutReportsReachTheirCallbacks) {
    std::vector<std::string> heard;
    // A static slot, set before any bridge object exists in this test. The logout slot below is a
    // member and would go with its object.
    WunoSdkManager::onCallBackPay = [&](bool ok, const std::string& code, const std::string& msg) {
        heard.push_back(std::string(ok ? "true" : "false") + "," + code + "," + msg);
    };
    bridge().onCallBack_Logout = [&](bool ok) { heard.push_back(std::string("logout ") + (ok ? "true" : "false")); };
    Report("OnPaySuccess", "m1");
    Report("OnPayCancel", "m2");
    Report("OnPayFail", "m3");
    Report("OnLogout", "ignored");
    // The code tells the outcomes apart where the flag cannot: 0 is success, 1 is failure and 2 is
    // cancellation. The text of the logout report is not passed on.
    EXPECT_EQ(heard, (std::vector<std::string>{"true,0,m1", "false,2,m2", "false,1,m3", "logout true"}));
    EXPECT_TRUE(log().Has(LogLevel::Info, Tagged("OnLogout")));
    EXPECT_TRUE(log().Contains("<color=white>[WunoSdkManager]</color> OnPayCancel.m2"));

    // Empty callback fields: the line, nothing else.
    WunoSdkManager::onCallBackPay = nullptr;
    Report("OnPayFail", "m4");
    EXPECT_EQ(heard.size(), 4u);
}

TEST_F(WunoSdkManagerTest, TrackSendsTheMapAsJsonAndNothingForAnEmptyOrAbsentMap) {
    Kovra::SDK::SdkValueMap empty;
    // A null map and an empty map both drop the event, name included. Leaving the argument out, as
    // in Track("bare") below, is a different call that does send the name.
    bridge().Track("none", nullptr);
    bridge().Track("empty", &empty);
    EXPECT_TRUE(TrackCalls().empty());

    Kovra::SDK::SdkValueMap params;
    params.Set("step", std::string("8050"));
    params.Set("n", int32_t{7});
    params.Set("big", int64_t{9000000000});
    params.Set("flag", true);
    // A key with no value is kept and written as null, not left out.
    params.Set("gone", std::monostate{});
    params.Set("ratio", 0.5);
    params.Set("text", std::string("\xE4\xB8\xAD\"q\""));
    bridge().Track("converstep", &params);
    bridge().Track("bare");
    EXPECT_EQ(TrackCalls(),
              (std::vector<std::pair<std::string, std::string>>{
                  {"converstep",
                   R"({"step":"8050","n":7,"big":9000000000,"flag":true,"gone":null,"ratio":0.5,"text":"\u4E2D\"q\""})"},
                  {"bare", ""}}));
}

TEST_F(WunoSdkManagerTest, ReportParametersAreAskedAnewAndLoggedAtEveryCall) {
    // serverid has a value here but is not among the keys that the bridge asks for, so its field
    // stays absent and its log line stays empty.
    reportParams = {{"m1", "a"}, {"m2", "b"}, {"channel", "gp"}, {"app_code", "7"}, {"serverid", "never asked"}};
    for (int i = 0; i < 2; ++i) {
        const auto params = bridge().GetReportParams();
        ASSERT_TRUE(params);
        EXPECT_EQ(params->m1, "a");
        EXPECT_EQ(params->channel, "gp");
        EXPECT_FALSE(params->serverid);
        EXPECT_FALSE(params->oaid);
    }
    // All sixteen fields have a line, including those without a value, so the text has the same
    // shape whatever Java supplies.
    const std::string text =
        "WunoSdkReportParams:\n    m1:a\n    m2:b\n    app_version:\n    os_version:\n    channel:gp\n"
        "    sdk_uid:\n    rh_uid:\n    serverid:\n    package_name:\n    appkey:\n    model:\n    android_id:\n"
        "    region:\n    brand:\n    oaid:\n    app_code:7\n";
    EXPECT_EQ(log().Texts(LogLevel::Info), (std::vector<std::string>{text, text}));

    std::vector<std::string> keys;
    for (const auto& call : java().Calls())
        if (call.method == "get") keys.push_back(*Engine::JavaString(call.args.at(0)));
    // Fifteen keys for each of two calls: nothing is kept from the first call.
    ASSERT_EQ(keys.size(), 30u);
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 15),
              (std::vector<std::string>{"m1", "m2", "app_version", "os_version", "channel", "sdk_uid", "rh_uid",
                                        "package_name", "appkey", "model", "android_id", "region", "brand", "oaid",
                                        "app_code"}));
    EXPECT_EQ(CallsOf("getReportParams").size(), 2u);
    EXPECT_EQ(std::count(java().ClassLookups().begin(), java().ClassLookups().end(), kSdkClass), 2)
        << "the class is looked up at every call";
}

TEST_F(WunoSdkManagerTest, NoReportParametersGiveAnErrorLineAndNothing) {
    reportParamsAvailable = false;
    // A missing report object is an ordinary outcome that the caller must check for; no exception
    // is thrown.
    EXPECT_FALSE(bridge().GetReportParams());
    EXPECT_EQ(log().Texts(LogLevel::Error), std::vector<std::string>{"WunoSDK GetReportParams Failed"});
}

TEST_F(WunoSdkManagerTest, TheActivityIsFetchedOnceAndReused) {
    bridge().Login();
    bridge().SupportLogout();
    bridge().Track("e");
    EXPECT_EQ(CallsOf("GetCurrentActivity").size(), 1u);
    // One fetch of the activity and the three calls themselves.
    EXPECT_EQ(java().Calls().size(), 4u);
}

TEST_F(WunoSdkManagerTest, WithoutAnActivityObjectCallsWarnAndAnswerNothing) {
    // Java answers with an empty value, as it would with no activity in the foreground.
    java().OnStatic(kActivityClass, "GetCurrentActivity", [](const JavaArgs&) { return JavaValue{}; });
    bridge().Login();
    // Without an activity the results fall back to false or absent, so a caller sees the same as
    // for a plain "no".
    EXPECT_FALSE(bridge().SupportLogout());
    EXPECT_FALSE(bridge().GetPrivacyUrl());
    EXPECT_EQ(log().Texts(LogLevel::Warning),
              (std::vector<std::string>{"WunoSdkManager.Login,no activity object",
                                        "WunoSdkManager.SupportLogout,no activity object",
                                        "WunoSdkManager.GetPrivacyUrl,no activity object"}));
    // Asked again while there is none.
    EXPECT_EQ(CallsOf("GetCurrentActivity").size(), 3u);
}

// Fills only some fields, to show how unset ones are written: numbers as 0 in both forms, texts as
// nothing after the colon in ToString and as null in the JSON.
TEST_F(WunoSdkManagerTest, PayDataTextLeavesOutTheGameOrderAndJsonKeepsAllSeventeenFields) {
    WunoSdkManager::PayData pay;
    pay.productId = "p";
    pay.price = 6;
    pay.ratio = 10;
    pay.gameOrderId = 9000000000;
    pay.orderID = "o";
    pay.chargeId = 3;
    // Sixteen fields. This is the form that goes into the log, so gameOrderId can be seen only in
    // the JSON.
    EXPECT_EQ(pay.ToString(),
              "Pay Data productId:p,productName:,productDesc:,price:6,ratio:10,buyNum:0,coinNum:0,serverId:,"
              "serverName:,roleId:,roleName:,roleLevel:,vip:,orderID:o,extension:,chargeId:3");
    EXPECT_EQ(Engine::WriteJson(pay.ToJson()),
              R"({"productId":"p","productName":null,"productDesc":null,"price":6,"ratio":10,"buyNum":0,"coinNum":0,)"
              R"("serverId":null,"serverName":null,"roleId":null,"roleName":null,"roleLevel":null,"vip":null,)"
              R"("orderID":"o","gameOrderId":9000000000,"extension":null,"chargeId":3})");
}

}  // namespace
