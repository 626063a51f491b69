/*
 * Sets a screen size on the runtime's device, runs frames and reads back the local scale of the
 * object that carries the scaler. The factor is the screen's aspect divided by the reference's:
 * above 1 it stretches x, below 1 its inverse stretches y, and the swap flag exchanges the two
 * axes. z keeps its base value.
 */
#include "ui/VignetteParticleScaler.h"

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "support/EngineTest.h"
#include "support/SceneJson.h"

namespace {

using namespace Engine;
using Kovra::Testing::InstantiateJson;

class VignetteParticleScalerTest : public Kovra::Testing::EngineTest {
protected:
    // Replaces the fixture's object, which Scale() reads, so this has to run before Scale() is
    // called.
    Ref<VignetteParticleScaler> MakeScaler(Vector3 base, bool swap) {
        object = runtime().CreateObject("Vignette");
        auto scaler = object->Add<VignetteParticleScaler>();
        scaler->SetBaseScale(base);
        scaler->SetSwapXY(swap);
        return scaler;
    }
    void Screen(int32_t w, int32_t h) {
        runtime().Device().screenWidth = w;
        runtime().Device().screenHeight = h;
    }
    Vector3 Scale() const { return object->GetTransform().LocalScale(); }

    Ref<SceneObject> object;
};

TEST_F(VignetteParticleScalerTest, TheScreenAspectStretchesOneAxisAgainstTheReference) {
    const Vector3 base{2, 3, 4};
    // With no reference set, the numbers follow from 1080x2340. At 1080x1920 the factor is
    // 2340/1920 = 1.21875, on x. At 1080x2400 the screen is narrower, so y takes 2400/2340 =
    // 1.025641. Landscape 2340x1080 gives (2340/1080) squared = 4.694444.
    const struct {
        int32_t w, h;
        bool swap;
        Vector3 scale;
    } cases[] = {
        {1080, 2340, false, {2, 3, 4}},
        {1080, 2340, true, {2, 3, 4}},
        {1080, 1920, false, {2 * 1.21875f, 3, 4}},
        {1080, 1920, true, {2, 3 * 1.21875f, 4}},
        {1080, 2400, false, {2, 3 * 1.025641f, 4}},
        {1080, 2400, true, {2 * 1.025641f, 3, 4}},
        {2340, 1080, false, {2 * 4.694444f, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.swap ? " swapped" : ""));
        auto scaler = MakeScaler(base, c.swap);
        Screen(c.w, c.h);
        // Repeated frames show that the scale is worked out from the base each time. Multiplying
        // the current scale instead would turn 2 * 1.21875 into 2 * 1.485 on the second frame.
        for (int frame = 0; frame < 3; ++frame) {
            Tick();
            EXPECT_FLOAT_EQ(Scale().x, c.scale.x) << "frame " << frame;
            EXPECT_FLOAT_EQ(Scale().y, c.scale.y) << "frame " << frame;
            EXPECT_FLOAT_EQ(Scale().z, c.scale.z) << "frame " << frame;
        }
        runtime().DestroyNow(object);
    }
}

TEST_F(VignetteParticleScalerTest, AnotherReferenceAndAnExactlyEqualAspectLeaveTheBaseScale) {
    auto scaler = MakeScaler({1, 1, 1}, false);
    // 540/1170 equals 1080/2340, so the first screen matches although its pixel counts are double:
    // the aspect alone matters.
    scaler->SetRefResolution({540, 1170});
    Screen(1080, 2340);
    Tick();
    EXPECT_EQ(Scale(), (Vector3{1, 1, 1}));
    // The same scaler has already run a frame, so a later change of screen size must be picked up
    // too.
    Screen(1080, 1920);
    Tick();
    EXPECT_FLOAT_EQ(Scale().x, 1.21875f);
    EXPECT_FLOAT_EQ(Scale().y, 1);
}

TEST_F(VignetteParticleScalerTest, ASceneSetsTheReferenceTheBaseScaleAndTheSwap) {
    auto scaler = InstantiateJson(runtime(), R"({"objects": [
        {"name": "V", "components": [{"type": "VignetteParticleScaler", "fields": {
            "_refResolution": [1080, 1920], "_localScale": [2, 2, 1], "_swapXY": true}}]}]})")
                      ->Get<VignetteParticleScaler>();
    ASSERT_TRUE(scaler);
    // No frame has run, so these are the values as loaded.
    EXPECT_EQ(scaler->RefResolution(), (Vector2{1080, 1920}));
    EXPECT_EQ(scaler->BaseScale(), (Vector3{2, 2, 1}));
    EXPECT_TRUE(scaler->SwapXY());
    EXPECT_TRUE(log().Lines().empty()) << DumpLog();
}

}  // namespace
