// Group opacity stays in [0, 1].
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/Runtime.h"
#include "support/EngineTest.h"

namespace {

using Engine::UI::CanvasGroup;

class CanvasGroupTest : public Kovra::Testing::EngineTest {};

TEST_F(CanvasGroupTest, AlphaIsClampedToZeroToOne) {
    auto group = runtime().CreateObject("Splash")->Add<CanvasGroup>();
    EXPECT_EQ(group->Alpha(), 1.0f) << "opaque by default";
    // NaN is the awkward case: every ordered comparison with it is false, so a clamp built from
    // plain comparisons can let it through. It has to come out as 0.
    const struct {
        float set, expected;
    } cases[] = {{0.25f, 0.25f}, {-1, 0}, {2, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases) {
        group->SetAlpha(c.set);
        EXPECT_EQ(group->Alpha(), c.expected) << c.set;
    }
}

TEST_F(CanvasGroupTest, TheSceneSetsAlphaByName) {
    // Loads alpha by its field name, once inside the range and once above it. The 3 must come back
    // as 1, so loaded values obey the same limits as SetAlpha.
    runtime().LoadScene(Engine::SceneAsset("S", Engine::ParseJson(R"({"objects": [{"name": "Splash", "components": [
        {"type": "CanvasGroup", "fields": {"alpha": 0.5}}]}, {"name": "Over", "components": [
        {"type": "CanvasGroup", "fields": {"alpha": 3}}]}]})")));
    EXPECT_EQ(runtime().Find("/Splash")->Get<CanvasGroup>()->Alpha(), 0.5f);
    EXPECT_EQ(runtime().Find("/Over")->Get<CanvasGroup>()->Alpha(), 1.0f);
    // A value out of range is corrected without an error in the log.
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u) << DumpLog();
}

}  // namespace
