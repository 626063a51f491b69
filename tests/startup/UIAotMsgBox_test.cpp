// The message box of the boot scene: hidden until shown, localised texts, one action.
#include "startup/UIAotMsgBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localization/AOTLanguageManager.h"
#include "support/BootScene.h"
#include "support/EngineTest.h"
#include "support/LanguageTables.h"

namespace {

using Engine::UI::Button;
using Engine::UI::Text;

class UIAotMsgBoxTest : public Kovra::Testing::EngineTest {
protected:
    UIAotMsgBoxTest() {
        Kovra::Testing::InstallLanguageTable(runtime(), {{"Info", "提示", "提示", "Notice", "แจ้ง"},
                                                         {"NeedUpdate", "更新", "更新", "Please update", "อัปเดต"},
                                                         {"ServerError", "错误", "錯誤", "Server error", "ผิดพลาด"}});
    }
    ~UIAotMsgBoxTest() override { AOTLanguageManager::DestoryInstance(); }

    void LoadBoot() {
        Kovra::Testing::LoadDemoBootScene(runtime());
        content = runtime().Find("/UIRootAOT/MsgBox/Content");
        ASSERT_TRUE(content) << DumpLog();
    }
    std::string Title() { return runtime().Find("/UIRootAOT/MsgBox/Content/Title")->Get<Text>()->GetText(); }
    std::string Message() { return runtime().Find("/UIRootAOT/MsgBox/Content/Message")->Get<Text>()->GetText(); }
    bool Confirm() { return runtime().Find("/UIRootAOT/MsgBox/Content/Confirm")->Get<Button>()->Click(); }

    Engine::Ref<Engine::SceneObject> content;
    std::vector<std::string> calls;
};

TEST_F(UIAotMsgBoxTest, IsAbsentBeforeAnyBoxWokeAndHiddenFromItsWake) {
    EXPECT_TRUE(UIAotMsgBox::Instance.IsNone());
    LoadBoot();
    ASSERT_TRUE(UIAotMsgBox::Instance);
    EXPECT_EQ(UIAotMsgBox::Instance->GetSceneObject()->Path(), "/UIRootAOT/MsgBox");
    EXPECT_FALSE(content->ActiveSelf());
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u) << DumpLog();
}

TEST_F(UIAotMsgBoxTest, ShowFillsTheTextsAndConfirmRunsTheActionLeavingTheBoxShown) {
    LoadBoot();
    UIAotMsgBox::Instance->Show("Info", "NeedUpdate", [this] { calls.push_back("confirm"); });
    EXPECT_TRUE(content->ActiveSelf());
    EXPECT_EQ(Title(), "Notice");
    EXPECT_EQ(Message(), "Please update");
    EXPECT_TRUE(Confirm());
    EXPECT_EQ(calls, std::vector<std::string>{"confirm"});
    EXPECT_TRUE(content->ActiveSelf()) << "nothing hides the box again";
    RunFrames(3);
    EXPECT_TRUE(content->ActiveSelf());
}

TEST_F(UIAotMsgBoxTest, OnlyTheLastShowsActionRunsOnce) {
    LoadBoot();
    UIAotMsgBox::Instance->Show("Info", "ServerError", [this] { calls.push_back("first"); });
    UIAotMsgBox::Instance->Show("Info", "NeedUpdate", [this] { calls.push_back("second"); });
    EXPECT_EQ(Message(), "Please update");
    Confirm();
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST_F(UIAotMsgBoxTest, WithoutAnActionConfirmingDoesNothing) {
    LoadBoot();
    UIAotMsgBox::Instance->Show("Info", "ServerError", [this] { calls.push_back("earlier"); });
    UIAotMsgBox::Instance->Show("Info", "ServerError", nullptr);
    EXPECT_TRUE(Confirm());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(content->ActiveSelf());
}

TEST_F(UIAotMsgBoxTest, AMissingKeyShowsTheKeyItself) {
    LoadBoot();
    UIAotMsgBox::Instance->Show("Info", "ServerMaintaining", nullptr);
    EXPECT_EQ(Message(), "ServerMaintaining");
    EXPECT_TRUE(log().Has(Engine::LogLevel::Error, "AOTLanguageManager 多语言缺失，key:ServerMaintaining"));
}

TEST_F(UIAotMsgBoxTest, AnActionMayShowTheBoxAgain) {
    LoadBoot();
    UIAotMsgBox::Instance->Show("Info", "ServerError", [this] {
        calls.push_back("first");
        UIAotMsgBox::Instance->Show("Info", "NeedUpdate", [this] { calls.push_back("second"); });
    });
    Confirm();
    Confirm();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(UIAotMsgBoxTest, InstanceKeepsTheLastBoxThatWokeEvenWhenItIsDestroyed) {
    LoadBoot();
    auto first = UIAotMsgBox::Instance;
    auto copy = runtime().Instantiate(Engine::SceneAsset("Box", Engine::ParseJson(R"({"objects": [
        {"name": "Box2", "components": [{"type": "UIAotMsgBox", "fields": {"_content": {"object": "/Box2/C"}}}]},
        {"name": "C", "parent": "/Box2", "components": []}]})")));
    ASSERT_TRUE(copy) << DumpLog();
    auto second = UIAotMsgBox::Instance;
    EXPECT_FALSE(second == first);
    EXPECT_EQ(second->GetSceneObject(), copy);
    EXPECT_FALSE(copy->FindChild("C")->ActiveSelf());
    runtime().DestroyNow(copy);
    EXPECT_FALSE(UIAotMsgBox::Instance) << "a destroyed box tests as absent";
    EXPECT_EQ(UIAotMsgBox::Instance.Get(), second.Get()) << "but it is still the one remembered";
}

}  // namespace
