#include "ui/TimelineHelper.h"

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "support/EngineTest.h"

namespace {

using namespace Engine;

class TimelineHelperTest : public Kovra::Testing::EngineTest {
protected:
    Ref<SceneObject> Build(const char* json) {
        auto templ = std::make_shared<SceneAsset>("Data", Json::parse(json));
        return runtime().Instantiate(*templ);
    }
};

TEST_F(TimelineHelperTest, TheTimelineReferencesAreResolvedFromTheScene) {
    auto root = Build(R"({"objects": [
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
    EXPECT_EQ(helper->TargetAnimator, helper->Target->Get<Animator>());
}

}  // namespace
