/*
 * Loads a curve component from scene JSON and checks its values at times between and outside its
 * keys.
 */
#include "ui/AnimationCurveComponent.h"

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "support/EngineTest.h"
#include "support/SceneJson.h"

namespace {

using namespace Engine;
using Kovra::Testing::InstantiateJson;

using AnimationCurveComponentTest = Kovra::Testing::EngineTest;

TEST_F(AnimationCurveComponentTest, TheCurveFromTheSceneEvaluatesBetweenAndBeyondItsKeys) {
    auto root =
        InstantiateJson(runtime(), R"({"objects": [{"name": "Curve", "components": [{"type": "AnimationCurveComponent",
        "fields": {"Curve": [[0, 1], [2, 3, 1, 1]]}}]}]})");
    auto c = root->Get<AnimationCurveComponent>();
    ASSERT_TRUE(c);
    // An empty log shows that the scene fields were read without complaint.
    EXPECT_TRUE(log().Lines().empty()) << DumpLog();
    // Outside the keys the nearest end value holds: 1 before time 0, 3 after time 2.
    EXPECT_FLOAT_EQ(c->Curve.Evaluate(-1), 1);
    EXPECT_FLOAT_EQ(c->Curve.Evaluate(5), 3);
    // Out-tangent 0 at (0, 1), in-tangent 1 at (2, 3); midway: 0.5 x 1 + 0.5 x 3 - 0.125 x 2 x 1.
    EXPECT_FLOAT_EQ(c->Curve.Evaluate(1), 1.75f);
}

}  // namespace
