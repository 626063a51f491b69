// The splash of the boot scene: opaque for 2 s of scaled time, then a 0.3 s fade.
#include "startup/UISpell.h"

#include <gtest/gtest.h>

#include "engine/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "support/BootScene.h"
#include "support/EngineTest.h"

namespace {

using Engine::UI::CanvasGroup;

class UISpellTest : public Kovra::Testing::EngineTest {
protected:
    void LoadBoot() {
        Kovra::Testing::LoadDemoBootScene(runtime());
        // Only the splash's routines are counted here: the start-up's objects go.
        for (auto path : {"/AppEntry", "/AnalyticsTimeEvent"})
            if (auto object = runtime().Find(path)) runtime().DestroyNow(object);
        splash = runtime().Find("/UIRootAOT/Splash");
        ASSERT_TRUE(splash && splash->Get<UISpell>()) << DumpLog();
        group = splash->Get<CanvasGroup>();
    }
    float Alpha() const { return group->Alpha(); }

    Engine::Ref<Engine::SceneObject> splash;
    Engine::Ref<CanvasGroup> group;
};

// Frames of 0.1 s; the splash starts in the first frame, at 0.1 s.
TEST_F(UISpellTest, StaysOpaqueForTwoSecondsThenFadesToZeroInAThirdOfASecond) {
    LoadBoot();
    RunFrames(21, 0.1);  // 2.0 s after its start: the wait ends and the fade begins
    EXPECT_EQ(Alpha(), 1.0f);
    Tick(0.1);
    const float early = Alpha();
    Tick(0.1);
    const float late = Alpha();
    EXPECT_LT(0.0f, late);
    EXPECT_LT(late, early);
    EXPECT_LT(early, 1.0f);
    Tick(0.1);  // 2.3 s after its start
    EXPECT_EQ(Alpha(), 0.0f);
    RunFrames(10, 0.1);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_TRUE(splash->ActiveInHierarchy()) << "nothing hides or destroys it";
    EXPECT_EQ(log().Count(Engine::LogLevel::Exception), 0u) << DumpLog();
}

TEST_F(UISpellTest, TheFadeStartsFromTheAlphaAtThatMoment) {
    LoadBoot();
    RunFrames(20, 0.1);
    group->SetAlpha(0.5f);
    RunFrames(2, 0.1);
    EXPECT_LT(Alpha(), 0.5f);
    EXPECT_GT(Alpha(), 0.0f);
}

TEST_F(UISpellTest, WithTimeScaleZeroItNeitherEndsItsWaitNorFades) {
    LoadBoot();
    runtime().Clock().SetTimeScale(0);
    RunFrames(200, 0.1);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(runtime().RunningRoutineCount(), 1u) << "still waiting";
}

TEST_F(UISpellTest, TimeScaleZeroDuringTheFadeHoldsIt) {
    LoadBoot();
    RunFrames(22, 0.1);
    const float held = Alpha();
    ASSERT_LT(held, 1.0f);
    runtime().Clock().SetTimeScale(0);
    RunFrames(50, 0.1);
    EXPECT_EQ(Alpha(), held);
}

TEST_F(UISpellTest, AnInactiveSplashNeitherWaitsNorFades) {
    LoadBoot();
    splash->SetActive(false);  // as the start-up does for SDK types other than the channel SDK's
    RunFrames(40, 0.1);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(runtime().RunningRoutineCount(), 0u);
    auto* tweens = runtime().TryService<Engine::Tweens>();
    EXPECT_TRUE(tweens == nullptr || tweens->ActiveCount() == 0u);
}

TEST_F(UISpellTest, DestroyingTheSplashDuringTheFadeEndsIt) {
    LoadBoot();
    RunFrames(22, 0.1);
    runtime().DestroyNow(splash);
    RunFrames(5, 0.1);
    EXPECT_EQ(Engine::Tweens::Current().ActiveCount(), 0u);
    EXPECT_EQ(log().Count(Engine::LogLevel::Exception), 0u) << DumpLog();
}

TEST_F(UISpellTest, AddingTheSplashAddsItsCanvasGroup) {
    auto object = runtime().CreateObject("Splash");
    object->Add<UISpell>();
    EXPECT_TRUE(object->Get<CanvasGroup>());
}

}  // namespace
