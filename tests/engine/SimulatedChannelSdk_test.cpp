/*
 * Drives the simulated channel SDK through the Java call layer and checks what comes back. A test
 * installs the SDK in the runtime, fetches the activity object and calls methods on it by name.
 * Some answers are return values; others arrive in a later frame as messages with a text, which a
 * component on the SDKManager object records together with the frame number. Ticks therefore
 * decide which reports a test can see.
 */
#include "engine/java/SimulatedChannelSdk.h"

#include <gtest/gtest.h>

#include "engine/Json.h"
#include "engine/SceneObject.h"
#include "engine/java/Java.h"
#include "support/EngineTest.h"

namespace {

using Engine::Java;
using Engine::JavaValue;
using Engine::SimulatedChannelSdk;

// Records each message as "method@frame" in seen and its text in texts. Both lists grow together,
// so the same index in each belongs to one message.
class Reports : public Engine::Component {
public:
    std::vector<std::string> seen;
    std::vector<std::string> texts;
    Reports() {
        // The handler keeps the method pointer after the loop has ended; that works because it
        // points to a string literal, which lives as long as the program.
        for (const char* method : {"OnInitSuccess", "OnInitFail", "OnAuthResultOnEngineSide", "OnLogout",
                                   "OnPaySuccess"})
            RegisterMessage(method, [this, method](const std::string& text) {
                seen.push_back(std::string(method) + "@" + std::to_string(Engine::Time::FrameCount()));
                texts.push_back(text);
            });
    }
};

class SimulatedChannelSdkTest : public Kovra::Testing::EngineTest {
protected:
    // The tests do not pass this component to the SDK. The object's name and the registered method
    // names are the link between the two, so the object is created before the SDK is installed.
    Engine::Ref<Reports> reports = Engine::SceneObject::Create("SDKManager")->Add<Reports>();

    // Call this only after Install: the class lookup is dereferenced without a check, and it finds
    // nothing for a class that is not provided.
    Engine::JavaObjectRef Activity() {
        auto cls = Java::FindClass(SimulatedChannelSdk::kActivityClass);
        return Engine::JavaObject(Java::CallStatic(*cls, "GetCurrentActivity")).value();
    }
};

TEST_F(SimulatedChannelSdkTest, ItsInitialisationIsReportedThreeFramesAfterInstallation) {
    SimulatedChannelSdk::Install(runtime());
    RunFrames(2);
    // Frame 2 is checked as well, to catch a report that comes too early.
    EXPECT_TRUE(reports->seen.empty());
    Tick();
    EXPECT_EQ(reports->seen, std::vector<std::string>{"OnInitSuccess@3"});
}

TEST_F(SimulatedChannelSdkTest, TheDelayAndTheOutcomeCanBeChosen) {
    SimulatedChannelSdk::Options options;
    options.initDelayFrames = 5;
    options.initSucceeds = false;
    SimulatedChannelSdk::Install(runtime(), options);
    RunFrames(5);
    EXPECT_EQ(reports->seen, std::vector<std::string>{"OnInitFail@5"});
}

TEST_F(SimulatedChannelSdkTest, LoginIsAnsweredNextFrameWithAFreshTokenEachTime) {
    auto& sdk = SimulatedChannelSdk::Install(runtime());
    // Uses up the three frames of the initialisation, so that its report cannot mix with the login
    // answer.
    RunFrames(3);
    const auto activity = Activity();
    // Login itself returns null; the result comes as a message one frame later, in frame 4.
    EXPECT_TRUE(Engine::IsJavaNull(Java::Call(activity, "Login")));
    Tick();
    ASSERT_EQ(reports->seen.back(), "OnAuthResultOnEngineSide@4");
    const auto first = Engine::ParseJson(reports->texts.back());
    EXPECT_EQ(first["token"], sdk.LastToken());
    EXPECT_EQ(first["success"], true);
    EXPECT_EQ(first["userID"], 10001);

    Java::Call(activity, "SwitchAccount");
    // Switching takes two frames: the logout is reported in frame 5 and the new login, with
    // another token, in frame 6.
    RunFrames(2);
    EXPECT_EQ(reports->seen, (std::vector<std::string>{"OnInitSuccess@3", "OnAuthResultOnEngineSide@4", "OnLogout@5",
                                                        "OnAuthResultOnEngineSide@6"}));
    EXPECT_NE(Engine::ParseJson(reports->texts.back())["token"], first["token"]);
}

TEST_F(SimulatedChannelSdkTest, PaymentSucceedsAndLogoutIsConfirmed) {
    SimulatedChannelSdk::Install(runtime());
    const auto activity = Activity();
    Java::Call(activity, "Pay", {std::string(R"({"productId":"gem_6","orderID":"o-1","price":6})")});
    EXPECT_TRUE(Engine::JavaBool(Java::Call(activity, "Logout")));
    Tick();
    // Both calls were made in frame 0 and are answered in frame 1, in the order they were made.
    // The initialisation report is not due until frame 3, so it does not appear and the calls did
    // not have to wait for it.
    EXPECT_EQ(reports->seen, (std::vector<std::string>{"OnPaySuccess@1", "OnLogout@1"}));
    // The answer repeats the product and order but leaves out the price.
    EXPECT_EQ(reports->texts.front(), R"({"productId":"gem_6","orderID":"o-1"})");
}

TEST_F(SimulatedChannelSdkTest, EveryCallTheBridgeMakesHasAnAnswer) {
    SimulatedChannelSdk::Install(runtime());
    const auto activity = Activity();
    EXPECT_TRUE(Engine::JavaBool(Java::Call(activity, "SupportSwitchAccount")));
    EXPECT_TRUE(Engine::JavaBool(Java::Call(activity, "SupportLogout")));
    EXPECT_FALSE(Engine::JavaBool(Java::Call(activity, "TryExit"), true));
    EXPECT_EQ(Engine::JavaString(Java::Call(activity, "GetGameChannel")), "wuno_sim");
    EXPECT_TRUE(Engine::JavaString(Java::Call(activity, "GetPrivacyUrl")));
    Java::Call(activity, "SetGameRoleInfo", {int32_t{1}, std::string("{}")});
    Java::Call(activity, "OnEventPurchaseTencent", {int32_t{600}});

    // The report parameters are a Java object, not a string, and each value is fetched with its
    // own get call.
    const auto params = Engine::JavaObject(
        Java::CallStatic(*Java::FindClass(SimulatedChannelSdk::kSdkClass), "getReportParams"));
    ASSERT_TRUE(params);
    for (const char* key : {"m1", "m2", "app_version", "os_version", "channel", "sdk_uid", "rh_uid", "package_name",
                            "appkey", "model", "android_id", "region", "brand", "oaid", "app_code"})
        EXPECT_TRUE(Engine::JavaString(Java::Call(*params, "get", {std::string(key)}))) << key;
    EXPECT_EQ(Engine::JavaString(Java::Call(*params, "get", {std::string("app_version")})), runtime().App().version);
    // Has to come before the Teleport call, which makes the SDK write a line about a method it
    // does not simulate.
    EXPECT_EQ(log().Count(Engine::LogLevel::Warning), 0u) << DumpLog();

    // An unknown method gives null and a log line instead of an exception, and an unknown class is
    // simply not found.
    EXPECT_TRUE(Engine::IsJavaNull(Java::Call(activity, "Teleport")));
    EXPECT_TRUE(log().Contains("Teleport is not simulated"));
    EXPECT_FALSE(Java::FindClass("com.other.Sdk"));
}

TEST_F(SimulatedChannelSdkTest, TrackCallsAreWrittenAsInfoLines) {
    SimulatedChannelSdk::Install(runtime());
    const auto activity = Activity();
    Java::Call(activity, "Track", {std::string("converstep"), std::string(R"({"step_id":"8050","test":0})")});
    Java::Call(activity, "Track", {std::string("bare"), std::string()});
    // The list is compared as a whole, so installing the SDK must not write info lines of its own.
    // The JSON text given as parameters appears as a nested object and not as a quoted string.
    EXPECT_EQ(log().Texts(Engine::LogLevel::Info),
              (std::vector<std::string>{R"([track] {"event":"converstep","params":{"step_id":"8050","test":0}})",
                                        R"([track] {"event":"bare","params":""})"}));
}

}  // namespace
