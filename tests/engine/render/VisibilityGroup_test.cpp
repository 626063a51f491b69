/*
 * Watches two bounding spheres through one camera and records the events that the group sends when
 * a sphere comes into or goes out of view. The fixture wires the camera, the callback and the
 * spheres; each tick then lets the group compare the new state with the last.
 */
#include "engine/render/VisibilityGroup.h"

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "support/EngineTest.h"

namespace {

using namespace Engine;

class VisibilityGroupTest : public Kovra::Testing::EngineTest {
protected:
    VisibilityGroupTest() {
        camera = runtime().CreateObject("Cam")->Add<Camera>();
        group.targetCamera = camera;
        group.onStateChanged = [this](const VisibilityEvent& e) { events.push_back(e); };
        // One sphere is 20 units ahead of the unturned camera and the other 20 behind.
        const BoundingSphere spheres[] = {{{0, 0, 20}, 1}, {{0, 0, -20}, 1}};
        group.SetBoundingSpheres(spheres);
        group.SetBoundingSphereCount(2);
    }
    Ref<Camera> camera;
    VisibilityGroup group;
    std::vector<VisibilityEvent> events;
};

TEST_F(VisibilityGroupTest, StateChangesAreReportedOncePerChangeBeforeRendering) {
    Tick();
    ASSERT_EQ(events.size(), 1u) << "spheres start visible; only the one behind the camera changes";
    EXPECT_EQ(events[0].index, 1);
    EXPECT_TRUE(events[0].HasBecomeInvisible());
    Tick();
    EXPECT_EQ(events.size(), 1u);
    // Half a turn swaps the two spheres, so a single tick yields two events, with index 0 first.
    camera->Owner().GetTransform().SetRotation(Quaternion::Euler(0, 180, 0));
    Tick();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_TRUE(events[1].HasBecomeInvisible());
    EXPECT_EQ(events[1].index, 0);
    EXPECT_TRUE(events[2].HasBecomeVisible());
}

TEST_F(VisibilityGroupTest, ForcedStatesFireAndADisposedGroupStaysQuiet) {
    // Forcing a state fires the callback inside the call, before any tick.
    group.ForceState(0, false);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(group.IsVisible(0));
    group.Dispose();
    Tick();
    EXPECT_EQ(events.size(), 1u);
}

}  // namespace
