// The slider's value stays inside its range, however it is set.
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Runtime.h"
#include "support/EngineTest.h"

namespace {

using Engine::UI::Slider;

class SliderTest : public Kovra::Testing::EngineTest {
protected:
    Engine::Ref<Slider> slider = runtime().CreateObject("progressBar")->Add<Slider>();
};

TEST_F(SliderTest, TheValueIsClampedToTheRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float min, max, set, expected;
    };
    const Case cases[] = {
        {0, 1, 0.5f, 0.5f}, {0, 1, -0.2f, 0.0f}, {0, 1, 1.5f, 1.0f}, {0, 1, nan, 0.0f},
        {2, 4, 3, 3},       {2, 4, 9, 4},        {4, 2, 3, 3},        {4, 2, 0, 2},
    };
    for (const auto& c : cases) {
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        slider->SetValue(c.set);
        EXPECT_EQ(slider->Value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
    }
}

TEST_F(SliderTest, DefaultsToZeroInZeroToOneAndReportsItsFraction) {
    EXPECT_EQ(slider->MinValue(), 0.0f);
    EXPECT_EQ(slider->MaxValue(), 1.0f);
    EXPECT_EQ(slider->Value(), 0.0f);
    slider->SetValue(0.5f);
    EXPECT_EQ(slider->NormalizedValue(), 0.5f);
    slider->SetMaxValue(0.0f);
    EXPECT_EQ(slider->Value(), 0.0f) << "shrinking the range moves the value with it";
    EXPECT_EQ(slider->NormalizedValue(), 0.0f) << "an empty range";
}

TEST_F(SliderTest, AValueStoredInTheSceneIsClampedWhenRead) {
    runtime().LoadScene(Engine::SceneAsset("S", Engine::ParseJson(R"({"objects": [{"name": "Bar", "components": [
        {"type": "Slider", "fields": {"value": 7.5, "minValue": 1, "maxValue": 5}}]}]})")));
    auto bar = runtime().Find("/Bar")->Get<Slider>();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->Value(), 5.0f);
    EXPECT_EQ(bar->MinValue(), 1.0f);
}

}  // namespace
