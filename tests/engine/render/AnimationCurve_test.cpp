#include "engine/render/AnimationCurve.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

TEST(AnimationCurveTest, ValuesBetweenKeysAreCubicHermitePoints) {
    // Hand-computed from h00 = 2t^3 - 3t^2 + 1, h10 = t^3 - 2t^2 + t, h01 = -2t^3 + 3t^2, h11 = t^3 - t^2,
    // with the tangents scaled by the key spacing.
    const AnimationCurve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});
    const AnimationCurve steep({{0, 0, 0, 2}, {2, 1, -1, 0}});
    const AnimationCurve three({{-1, 2, 0, 0}, {0, 0, -3, 1}, {4, 4, 0.5f, 0}});
    const struct {
        const AnimationCurve* curve;
        float time;
        float value;
    } cases[] = {
        {&flat, 0.25f, 0.15625f},
        {&flat, 0.5f, 0.5f},
        {&flat, 0.75f, 0.84375f},
        // t = 0.25 over a spacing of 2: 0.140625 x 2 x 2 + 0.15625 x 1 - 0.046875 x 2 x -1.
        {&steep, 0.5f, 0.8125f},
        // t = 0.5 over a spacing of 1 from (-1, 2) to (0, 0) with in-tangent -3: 0.5 x 2 - 0.125 x -3.
        {&three, -0.5f, 1.375f},
        // t = 0.5 over a spacing of 4 from (0, 0, out 1) to (4, 4, in 0.5): 0.125 x 4 + 0.5 x 4 - 0.125 x 4 x 0.5.
        {&three, 2, 2.25f},
        {&three, 0, 0},
        {&three, 4, 4},
        {&three, -1, 2},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.time), c.value, 1e-6f) << "at " << c.time;
}

TEST(AnimationCurveTest, OutsideItsKeysTheCurveHoldsTheEndValues) {
    const AnimationCurve curve({{1, 5, 9, 9}, {2, -3, 9, 9}});
    EXPECT_EQ(curve.Evaluate(-100), 5);
    EXPECT_EQ(curve.Evaluate(0.999f), 5);
    EXPECT_EQ(curve.Evaluate(2.001f), -3);
    EXPECT_EQ(curve.Evaluate(1e9f), -3);
    EXPECT_EQ(AnimationCurve({{3, 7, 1, 1}}).Evaluate(-2), 7) << "one key is a constant";
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0) << "no key";
}

TEST(AnimationCurveTest, TheStraightLineGivesItsArgumentOnZeroToOne) {
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 1);
    for (int i = 0; i <= 20; ++i) {
        const float t = static_cast<float>(i) / 20;
        EXPECT_NEAR(line.Evaluate(t), t, 1e-6f) << t;
    }
    EXPECT_EQ(line.Evaluate(-0.5f), 0);
    EXPECT_EQ(line.Evaluate(1.5f), 1);
    const AnimationCurve other = AnimationCurve::Linear(2, 10, 6, 2);
    EXPECT_NEAR(other.Evaluate(3), 8, 1e-5f);
}

TEST(AnimationCurveTest, KeysAreKeptInTimeOrder) {
    AnimationCurve curve({{2, 20, 0, 0}, {0, 0, 0, 0}});
    curve.AddKey({1, 10, 0, 0});
    ASSERT_EQ(curve.Keys().size(), 3u);
    EXPECT_EQ(curve.Keys()[0].time, 0);
    EXPECT_EQ(curve.Keys()[1].time, 1);
    EXPECT_EQ(curve.Keys()[2].time, 2);
    EXPECT_EQ(curve.Evaluate(1), 10);
}

}  // namespace
