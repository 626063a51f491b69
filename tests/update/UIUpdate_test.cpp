// The update screen as the demo's boot scene wires it: its fixed texts in the
// player's language, the age tip, the name picture, and what the update manager
// switches while files download.
#include "update/UIUpdate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UpdateScreenScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "localization/AOTLanguageManager.h"
#include "localization/LanguageTool.h"
#include "support/EngineTest.h"
#include "support/LanguageTables.h"

namespace {

using Kovra::UI::UIUpdate;

// Loads the update screen from the staged demo and reads its parts by name. StartScreen() comes
// before the helpers that read parts, because they dereference what Find returns without checking
// it.
class UIUpdateTest : public Kovra::Testing::EngineTest {
protected:
    // The builtin root must be in place before a test loads the screen.
    UIUpdateTest() { runtime().Builtin().SetRoot(std::string(KOVRA_STAGE_DIR) + "/demo/app/builtin"); }
    // The language manager is a singleton that would otherwise outlive the test and carry its
    // state into the next one. This body runs before the base destructor.
    ~UIUpdateTest() override { AOTLanguageManager::DestoryInstance(); }

    // Loads the screen and runs the frame in which it starts.
    void StartScreen() {
        screen = Kovra::Testing::LoadUpdateScreen(runtime());
        // ASSERT_TRUE needs a function that returns void, so the screen is passed on through the
        // member.
        ASSERT_TRUE(screen) << DumpLog();
        Tick();
    }
    Engine::Ref<Engine::SceneObject> Part(const std::string& name) const {
        return runtime_->Find(std::string(Kovra::Testing::kUpdateScreenPath) + "/" + name);
    }
    std::string TextOf(const std::string& name) const { return Part(name)->Get<Engine::UI::Text>()->GetText(); }
    bool Shown(const std::string& name) const { return Part(name)->ActiveSelf(); }
    float Bar() const { return Part("ProgressBar")->Get<Engine::UI::Slider>()->Value(); }

    Engine::Ref<UIUpdate> screen;
};

TEST_F(UIUpdateTest, FillsItsFixedTextsAndPictureInThePlayersLanguage) {
    struct Case {
        ELanguage language;
        bool ageTip;
        const char* label;
        const char* version;
        const char* des;
        float width, height;  // the name picture's native size
    };
    // The age tip is expected for Simplified Chinese alone. The picture sizes differ between
    // languages, except for the two Chinese ones, so the size checks also tell which picture was
    // loaded.
    const std::vector<Case> cases = {
        {ELanguage::SimplifiedChinese, true, "正在加载资源…", "版本号：1.0.5", "正在连接服务器…", 420, 120},
        {ELanguage::TraditionalChinese, false, "正在載入資源…", "版本號：1.0.5", "正在連接伺服器…", 420, 120},
        {ELanguage::English, false, "Loading resources...", "Version 1.0.5", "Connecting to the server...", 360, 96},
        {ELanguage::Thai, false, "กำลังโหลดทรัพยากร...", "เวอร์ชัน 1.0.5", "กำลังเชื่อมต่อเซิร์ฟเวอร์...", 400, 110},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        LanguageTool::SetAppLanguage(c.language);
        // Dropped after the language is set and before the screen starts, so that the texts come
        // from a manager made under this case's language. An instance left from the previous case
        // could still answer in the old one.
        AOTLanguageManager::DestoryInstance();
        StartScreen();
        EXPECT_EQ(Shown("AgeTips"), c.ageTip);
        EXPECT_EQ(TextOf("ProgressLabel"), c.label);
        // Compared with the manager's own answer rather than a literal, so the wording in the
        // staged table may change without breaking this check.
        EXPECT_EQ(TextOf("Advice"), AOTLanguageManager::Instance().GetText("Game_Advice"));
        EXPECT_EQ(TextOf("Publish"), AOTLanguageManager::Instance().GetText("Game_Publish"));
        EXPECT_EQ(TextOf("Version"), c.version);
        EXPECT_EQ(TextOf("Des"), c.des);
        EXPECT_TRUE(Shown("Des"));
        auto name = Part("AppName")->Get<Engine::UI::Image>();
        ASSERT_TRUE(name->GetSprite());
        EXPECT_EQ(name->Width(), c.width);
        EXPECT_EQ(name->Height(), c.height);
        // The bar waits for a download; the progress text is left as the scene has it.
        EXPECT_FALSE(Shown("ProgressBar"));
        EXPECT_FALSE(Shown("ProgressLabel"));
        EXPECT_TRUE(Shown("ProgressText"));
        EXPECT_EQ(TextOf("ProgressText"), "");
        EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u) << DumpLog();
    }
}

// Uses a small table of its own in place of the staged one, which makes the missing key deliberate
// and the expected texts independent of the demo's wording.
TEST_F(UIUpdateTest, TheVersionLineFormatsTheAppVersionAndAMissingPictureLeavesTheImageEmpty) {
    // Every key but the picture's name.
    std::vector<Kovra::Testing::LanguageRow> rows = {{"Game_Version", "V{0}", "V{0}", "V{0}", "V{0}"}};
    // Each text is built from its own key, so the check on Des also shows which key feeds that
    // line.
    for (const char* key : {"Loding_Progress_Des", "Game_Advice", "Game_Publish", "Wait_SDK_Init_Server_Info"})
        rows.push_back({key, "", "", std::string(key) + " text", ""});
    // Installed before the screen starts, since that is when it fills its fixed texts.
    Kovra::Testing::InstallLanguageTable(runtime(), rows);
    StartScreen();
    // The app version 1.0.5 takes the place of {0} in "V{0}".
    EXPECT_EQ(TextOf("Version"), "V1.0.5");
    EXPECT_EQ(TextOf("Des"), "Wait_SDK_Init_Server_Info text");
    auto name = Part("AppName")->Get<Engine::UI::Image>();
    EXPECT_FALSE(name->GetSprite());
    // Without a sprite there is no native size to take, so the width stays at 100; the staged
    // English picture would make it 360.
    EXPECT_EQ(name->Width(), 100.0f) << "keeps the size it had";
    // The missing key is the language manager's line; the screen adds none.
    EXPECT_EQ(log().Texts(Engine::LogLevel::Error),
              std::vector<std::string>{"AOTLanguageManager 多语言缺失，key:app_name_img"});
}

// ProgressText is separate from the bar and its label: showing or hiding progress changes neither
// its text nor its visibility.
TEST_F(UIUpdateTest, ProgressSwitchesOnlyTheBarAndItsLabel) {
    StartScreen();
    // Set while the bar is still hidden, to show that the text survives both the show and the hide
    // that follow.
    screen->SetUpdateText("3/5");
    screen->ShowProgress();
    EXPECT_TRUE(Shown("ProgressBar"));
    EXPECT_TRUE(Shown("ProgressLabel"));
    screen->SetUpdateProgress(0.5f);
    EXPECT_EQ(Bar(), 0.5f);
    // The raw and the normalized value agree, as they do on a slider running from 0 to 1, so a
    // ratio can be passed in unscaled.
    EXPECT_EQ(Part("ProgressBar")->Get<Engine::UI::Slider>()->NormalizedValue(), 0.5f);
    screen->HideProgress();
    EXPECT_FALSE(Shown("ProgressBar"));
    EXPECT_FALSE(Shown("ProgressLabel"));
    EXPECT_TRUE(Shown("ProgressText"));
    EXPECT_EQ(TextOf("ProgressText"), "3/5");

    // The progress text keeps whatever visibility it is given elsewhere.
    Part("ProgressText")->SetActive(false);
    // The bar's own show call must not bring the text back.
    screen->ShowProgress();
    EXPECT_FALSE(Shown("ProgressText"));
}

TEST_F(UIUpdateTest, TheStatusLineShowsAgainWithItsNewText) {
    StartScreen();
    screen->HideDes();
    EXPECT_FALSE(Shown("Des"));
    // One call both sets the text and makes the line visible; no separate show is needed after
    // HideDes().
    screen->ShowDes("again");
    EXPECT_TRUE(Shown("Des"));
    EXPECT_EQ(TextOf("Des"), "again");
}

TEST_F(UIUpdateTest, InstanceIsTheScreenThatWokeLastAndIsNeverCleared) {
    EXPECT_TRUE(UIUpdate::Instance().IsNone());
    auto first = Kovra::Testing::LoadUpdateScreen(runtime());
    // No frame has run since the load, so the instance can't depend on the screen's start.
    EXPECT_EQ(UIUpdate::Instance(), first) << "published at its wake, before its start";
    EXPECT_EQ(TextOf("Des"), "");
    auto second = Kovra::Testing::LoadUpdateScreen(runtime());
    EXPECT_NE(second, first);
    EXPECT_EQ(UIUpdate::Instance(), second);
    // Destroying the newest screen does not hand the role back to the first.
    runtime().DestroyNow(second->GetSceneObject());
    // The two checks differ on purpose: the reference still remembers the destroyed screen, so
    // IsNone() is false, yet it converts to false because that screen is gone. Code that wants a
    // live screen has to test the reference itself, not IsNone().
    EXPECT_FALSE(UIUpdate::Instance().IsNone());
    EXPECT_FALSE(UIUpdate::Instance());
}

}  // namespace
