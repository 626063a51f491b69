#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/java/Java.h"
#include "engine/java/ScriptedJava.h"
#include "support/EngineTest.h"

namespace {

using Engine::Java;
using Engine::JavaArgs;
using Engine::JavaValue;
using Engine::ScriptedJava;

// Records the reports that reach "SDKManager", with the frame they arrived in.
class ReportLog : public Engine::Component {
public:
    std::vector<std::string> seen;
    ReportLog() {
        for (const char* method : {"OnInitSuccess", "OnPaySuccess"})
            RegisterMessage(method, [this, method](const std::string& text) {
                seen.push_back(std::string(method) + "(" + text + ")@" + std::to_string(Engine::Time::FrameCount()));
            });
    }
};

class JavaBridgeTest : public Kovra::Testing::EngineTest {
protected:
    ScriptedJava& java = Java::Install(runtime(), std::make_unique<ScriptedJava>());
};

TEST_F(JavaBridgeTest, CallsAreRecordedInOrderWithTheirArgumentsAndAnsweredAsProgrammed) {
    const auto activity = java.NewObject("com.x.Activity");
    java.OnStatic("com.x.Activity", "Current", [&](const JavaArgs&) -> JavaValue { return activity; });
    java.OnCall("Echo", [](const JavaArgs& args) { return args.at(0); });

    const auto cls = Java::FindClass("com.x.Activity");
    ASSERT_TRUE(cls);
    const auto object = Engine::JavaObject(Java::CallStatic(*cls, "Current"));
    ASSERT_TRUE(object);
    EXPECT_EQ(*object, activity);
    EXPECT_EQ(Engine::JavaString(Java::Call(*object, "Echo", {std::string("hi")})), "hi");
    EXPECT_TRUE(Engine::IsJavaNull(Java::Call(*object, "Unprogrammed", {int32_t{7}, int64_t{8}, true, 1.5f, 2.5})));
    EXPECT_TRUE(Engine::IsJavaNull(Java::CallStatic(*cls, "AlsoUnprogrammed", {JavaValue{}})));

    EXPECT_EQ(java.CallTexts(), (std::vector<std::string>{
                                    "com.x.Activity.Current()",
                                    "com.x.Activity#1.Echo(\"hi\")",
                                    "com.x.Activity#1.Unprogrammed(7, 8L, true, 1.5f, 2.5)",
                                    "com.x.Activity.AlsoUnprogrammed(null)",
                                }));
    EXPECT_EQ(java.ClassLookups(), std::vector<std::string>{"com.x.Activity"});
}

TEST_F(JavaBridgeTest, AHiddenClassIsNotFound) {
    java.HideClass("com.x.Gone");
    EXPECT_FALSE(Java::FindClass("com.x.Gone"));
    EXPECT_TRUE(Java::FindClass("com.x.Other"));
}

TEST_F(JavaBridgeTest, ReportsArriveInPhaseOneOfTheChosenFrameNeverInsideTheCall) {
    auto receiver = Engine::SceneObject::Create("SDKManager")->Add<ReportLog>();
    RunFrames(2);  // frame 2
    java.OnCall("Pay", [&](const JavaArgs&) {
        java.Report("OnPaySuccess", "paid");
        return JavaValue{};
    });
    Java::Call(java.NewObject("A"), "Pay");
    java.Report("OnInitSuccess", "late", 3);
    EXPECT_TRUE(receiver->seen.empty()) << "nothing is delivered inside the call";

    RunFrames(3);
    EXPECT_EQ(receiver->seen, (std::vector<std::string>{"OnPaySuccess(paid)@3", "OnInitSuccess(late)@5"}));
}

TEST_F(JavaBridgeTest, AReportToAMissingObjectIsDroppedWithTheEngineWarning) {
    java.Report("OnInitSuccess", "early");
    Tick();
    EXPECT_TRUE(log().Has(Engine::LogLevel::Warning, "message OnInitSuccess to missing object \"SDKManager\" dropped"));
    // Made later, the object hears nothing of it.
    auto receiver = Engine::SceneObject::Create("SDKManager")->Add<ReportLog>();
    RunFrames(3);
    EXPECT_TRUE(receiver->seen.empty());
}

TEST(JavaFacadeWithoutSide, NoClassExistsAndCallsGiveNull) {
    Engine::Runtime runtime;
    EXPECT_EQ(Java::Side(), nullptr);
    EXPECT_FALSE(Java::FindClass("com.x.Any"));
    EXPECT_TRUE(Engine::IsJavaNull(Java::Call({1, "com.x.Any"}, "Anything")));
}

}  // namespace
