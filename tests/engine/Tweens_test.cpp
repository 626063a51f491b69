// Tweens of a float over scaled time, advanced after the components' updates.
#include "engine/Tweens.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "support/EngineTest.h"

namespace {

using Engine::Ease;
using Engine::Tweens;

// Progress outside 0 to 1 is clamped, so 2 gives 1 and -1 gives 0. InOutQuad joins two halves: 2 *
// 0.25 * 0.25 = 0.125 on the way in, and 1 - 0.125 = 0.875 at 0.75.
TEST(EaseTest, CurvesKeepTheirEndsAndBendAsNamed) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},    {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::OutQuad, 2.0f, 1.0f},
        {Ease::InQuad, -1.0f, 0.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Engine::EaseValue(c.ease, c.t), c.expected) << c.t;
    // Compared exactly, not approximately, because a finished tween must land on its end value
    // without rounding error.
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad}) {
        EXPECT_EQ(Engine::EaseValue(e, 0.0f), 0.0f);
        EXPECT_EQ(Engine::EaseValue(e, 1.0f), 1.0f);
    }
}

class TweensTest : public Kovra::Testing::EngineTest {
public:
    // A tween of `value`, recording every write.
    Engine::TweenHandle Start(float end, float seconds, Ease ease = Ease::Linear) {
        // Both callbacks hold the fixture's address, so a tween must not be advanced after the
        // fixture is gone.
        return Tweens::Current().To(
            [this] { return value; },
            [this](float v) {
                value = v;
                writes.push_back(v);
            },
            end, seconds, ease);
    }
    float value = 0.1f;
    std::vector<float> writes;
};

// The first step is a quarter of the duration, where OutQuad gives 1 - 0.75 * 0.75 = 0.4375, so
// the value written is 0.1 + 0.6 * 0.4375 = 0.3625. Four steps make four writes, and the last one
// is the end value itself, not a sum that might round differently.
TEST_F(TweensTest, MovesFromTheValueAtCreationAndEndsExactlyOnTheEndValue) {
    auto tween = Start(0.7f, 0.4f, Ease::OutQuad);
    value = 5.0f;  // read already: a later change does not move the start
    EXPECT_TRUE(tween.IsActive());
    Tick(0.1);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_FLOAT_EQ(writes[0], 0.1f + 0.6f * Engine::EaseValue(Ease::OutQuad, 0.25f));
    RunFrames(2, 0.1);
    EXPECT_TRUE(tween.IsActive());
    Tick(0.1);
    EXPECT_EQ(value, 0.7f) << "exactly the end value";
    EXPECT_TRUE(tween.IsCompleted());
    RunFrames(3, 0.1);
    EXPECT_EQ(writes.size(), 4u) << "a finished tween writes no more";
}

TEST_F(TweensTest, ATweenMadeDuringAnUpdateFirstMovesInTheNextFrame) {
    struct Starter : Engine::Component {
        TweensTest* test = nullptr;
        void OnUpdate() override {
            // The frame check keeps later updates from starting more tweens.
            if (Engine::Time::FrameCount() == 1) test->Start(1.0f, 0.2f);
        }
    };
    // The pointer is set before the first tick, since OnUpdate uses it without a check.
    runtime().CreateObject("starter")->Add<Starter>()->test = this;
    Tick(0.1);  // starts, and makes the tween in its first update
    // Tweens advance after component updates, so without a rule for new ones this tween would
    // already have moved in the frame that made it.
    EXPECT_TRUE(writes.empty());
    Tick(0.1);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_FLOAT_EQ(writes[0], 0.1f + 0.9f * 0.5f);
}

TEST_F(TweensTest, ATimeScaleOfZeroHoldsIt) {
    auto tween = Start(1.0f, 0.3f);
    Tick(0.1);
    const float held = value;
    // No scaled time passes in the next 50 frames. The tween keeps its 0.1 seconds of progress, so
    // two more steps complete the 0.3.
    runtime().Clock().SetTimeScale(0);
    RunFrames(50, 0.1);
    EXPECT_EQ(value, held);
    EXPECT_TRUE(tween.IsActive());
    runtime().Clock().SetTimeScale(1);
    RunFrames(2, 0.1);
    EXPECT_EQ(value, 1.0f);
}

// A plain kill leaves the tween neither active nor completed, so an inactive handle doesn't prove
// that the end was reached.
TEST_F(TweensTest, KillStopsWhereItStandsOrJumpsToTheEnd) {
    auto stopped = Start(1.0f, 1.0f);
    Tick(0.1);
    stopped.Kill();
    const float at = value;
    RunFrames(20, 0.1);
    EXPECT_EQ(value, at);
    EXPECT_FALSE(stopped.IsActive());
    EXPECT_FALSE(stopped.IsCompleted());

    auto finished = Start(-2.0f, 1.0f);
    // The end value is written inside the call; no tick follows before it is checked.
    finished.Kill(true);
    EXPECT_EQ(value, -2.0f);
    EXPECT_TRUE(finished.IsCompleted());
}

// With zero duration and zero elapsed time, progress would be 0 / 0, so this case must finish
// without dividing, even while time is stopped.
TEST_F(TweensTest, ANonPositiveDurationEndsAtTheFirstStep) {
    auto tween = Start(3.0f, 0.0f);
    runtime().Clock().SetTimeScale(0);
    Tick(0.1);
    EXPECT_EQ(value, 3.0f);
    EXPECT_TRUE(tween.IsCompleted());
}

TEST_F(TweensTest, ALinkedTweenEndsWhenItsObjectIsDestroyed) {
    auto object = runtime().CreateObject("target");
    auto tween = Start(1.0f, 1.0f);
    tween.SetLink(*object);
    Tick(0.1);
    runtime().DestroyNow(object);
    // Counted after the destruction, so the comparison covers just the frames that follow.
    const size_t written = writes.size();
    RunFrames(20, 0.1);
    EXPECT_EQ(writes.size(), written);
    EXPECT_FALSE(tween.IsActive());
}

// The exception is caught for each tween separately, logged with its type and message, and ends
// the tween that threw. The good tween needs two of the three frames.
TEST_F(TweensTest, AFailingSetterEndsOnlyItsOwnTween) {
    auto bad = Tweens::Current().To([] { return 0.0f; }, [](float) { throw std::runtime_error("setter broke"); },
                                    1.0f, 1.0f);
    auto good = Start(1.0f, 0.2f);
    RunFrames(3, 0.1);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_TRUE(good.IsCompleted());
    EXPECT_TRUE(log().Has(Engine::LogLevel::Exception, "std::runtime_error: setter broke")) << DumpLog();
}

// After two frames 0.2 of the 0.3 seconds have passed, so the routine must still be waiting. The
// third frame ends the tween, and the fourth leaves room for the routine to resume a frame later.
TEST_F(TweensTest, ARoutineCanWaitForTheEnd) {
    struct Waiter : Engine::Component {
        TweensTest* test = nullptr;
        bool resumed = false;
        Engine::Routine Run() {
            co_await test->Start(1.0f, 0.3f);
            resumed = true;
        }
    };
    auto waiter = runtime().CreateObject("waiter")->Add<Waiter>();
    waiter->test = this;
    waiter->StartRoutine(waiter->Run());
    RunFrames(2, 0.1);
    EXPECT_FALSE(waiter->resumed);
    RunFrames(2, 0.1);
    EXPECT_TRUE(waiter->resumed);
    EXPECT_EQ(value, 1.0f);
}

// Empty callbacks are refused when the tween is made, not at its first step.
TEST_F(TweensTest, EmptyGetterOrSetterIsRefused) {
    EXPECT_THROW(Tweens::Current().To({}, [](float) {}, 1.0f, 1.0f), Engine::ArgumentNullError);
    EXPECT_THROW(Tweens::Current().To([] { return 0.0f; }, {}, 1.0f, 1.0f), Engine::ArgumentNullError);
}

}  // namespace
