/*
 * Loads a helper and its two children from JSON, then checks that each reference field points at
 * the right live object or component, with nothing logged on the way.
 */
#include "ui/TimelineHelper.h"

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "support/EngineTest.h"
#include "support/SceneJson.h"

namespace {

using namespace Engine;
using Kovra::Testing::InstantiateJson;

using TimelineHelperTest = Kovra::Testing::EngineTest;

TEST_F(TimelineHelperTest, TheTimelineReferencesAreResolvedFromTheScene) {
    // Helper comes before the children its paths name, so the references can't be settled while
    // the list is still being read.
    auto root = InstantiateJson(runtime(), R"({"objects": [
        {"name": "Helper", "components": [{"type": "TimelineHelper", "fields": {
            "Player": {"object": "/Helper/Hero"}, "Target": {"object": "/Helper/Boss"},
            "PlayerAnimator": {"object": "/Helper/Hero", "component": "Animator"},
            "TargetAnimator": {"object": "/Helper/Boss"}}}]},
        {"name": "Hero", "parent": "/Helper", "components": [{"type": "Animator"}]},
        {"name": "Boss", "parent": "/Helper", "components": [{"type": "Animator"}]}]})");
    auto helper = root->Get<TimelineHelper>();
    ASSERT_TRUE(helper);
    EXPECT_TRUE(log().Lines().empty()) << DumpLog();
    EXPECT_EQ(helper->Player->Name(), "Hero");
    EXPECT_EQ(helper->Target->Name(), "Boss");
    EXPECT_EQ(helper->PlayerAnimator, helper->Player->Get<Animator>());
    // The scene gives this field just an object path; PlayerAnimator also names the component.
    // Both forms must reach the child's Animator.
    EXPECT_EQ(helper->TargetAnimator, helper->Target->Get<Animator>());
}

}  // namespace
