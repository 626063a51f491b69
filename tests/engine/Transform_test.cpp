/*
 * Checks that position, rotation and scale combine from parent to child and can be converted back.
 */
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "support/EngineTest.h"

namespace {

using namespace Engine;

class TransformTest : public Kovra::Testing::EngineTest {};

TEST_F(TransformTest, WorldValuesComposeDownTheHierarchy) {
    auto parent = runtime().CreateObject("Parent");
    auto child = runtime().CreateObject("Child");
    child->SetParent(parent);
    auto& p = parent->GetTransform();
    auto& c = child->GetTransform();
    p.SetPosition({10, 0, 0});
    p.SetRotation(Quaternion::Euler(0, 90, 0));
    p.SetLocalScale({2, 2, 2});
    c.SetLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned 90 degrees about Y to (2, 0, 0), then
    // moved by the parent's 10 to reach 12.
    EXPECT_NEAR((c.Position() - Vector3(12, 0, 0)).Magnitude(), 0, 1e-5);
    EXPECT_NEAR((c.Forward() - Vector3(1, 0, 0)).Magnitude(), 0, 1e-5);
    EXPECT_EQ(c.LossyScale(), Vector3(2, 2, 2));
    c.SetPosition({10, 4, 0});
    // The world offset (0, 4, 0) lies on the rotation axis, so only the scale of 2 changes it.
    EXPECT_NEAR((c.LocalPosition() - Vector3(0, 2, 0)).Magnitude(), 0, 1e-5);
    EXPECT_NEAR((c.InverseTransformPoint(c.TransformPoint({1, 2, 3})) - Vector3(1, 2, 3)).Magnitude(), 0, 1e-4);
}

}  // namespace
