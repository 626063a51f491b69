/*
 * Checks a camera through real scene objects: its view matrix and screen projection, where its
 * pixel size comes from, and which camera counts as the main one as cameras are switched on, off
 * or retyped. One helper puts each camera on a new object.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "support/EngineTest.h"

namespace {

using namespace Engine;

class CameraTest : public Kovra::Testing::EngineTest {
protected:
    Ref<Camera> MakeCamera(const std::string& name, const std::string& tag = "Untagged") {
        auto o = runtime().CreateObject(name);
        o->SetTag(tag);
        return o->Add<Camera>();
    }
};

TEST_F(CameraTest, TheViewLooksDownTheObjectsForwardAxis) {
    auto cam = MakeCamera("Cam");
    auto& t = cam->Owner().GetTransform();
    t.SetPosition({1, 2, 3});
    t.SetRotation(Quaternion::Euler(0, 90, 0));  // forward is +x
    // The point lies 10 units ahead of the camera along +x. View space looks down -z, so it
    // becomes (0, 0, -10), while the z of the screen point below is the positive distance 10.
    const Vector3 ahead = cam->WorldToCameraMatrix().MultiplyPoint3x4({11, 2, 3});
    EXPECT_NEAR((ahead - Vector3(0, 0, -10)).Magnitude(), 0, 1e-4);
    const Vector3 screen = cam->WorldToScreenPoint({11, 2, 3});
    EXPECT_NEAR(screen.x, cam->PixelWidth() * 0.5f, 1e-2);
    EXPECT_NEAR(screen.y, cam->PixelHeight() * 0.5f, 1e-2);
    EXPECT_NEAR(screen.z, 10, 1e-4);
}

TEST_F(CameraTest, PixelSizeComesFromTheTargetTextureOrTheScreen) {
    auto cam = MakeCamera("Cam");
    EXPECT_EQ(cam->PixelWidth(), runtime().Device().screenWidth);
    cam->SetTargetTexture(RenderTexture::Create(RenderTextureDescriptor(256, 128)));
    EXPECT_EQ(cam->PixelWidth(), 256);
    EXPECT_FLOAT_EQ(cam->Aspect(), 2.0f);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledTaggedOneAndSceneViewsAreInNoList) {
    auto a = MakeCamera("A", "MainCamera");
    auto b = MakeCamera("B", "MainCamera");
    auto view = MakeCamera("View", "MainCamera");
    view->SetCameraType(CameraType::SceneView);
    EXPECT_EQ(Camera::Main(), a);
    EXPECT_EQ(Camera::AllEnabled().size(), 2u);
    a->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), b);
    // Enabling A again places it behind B, so B would stay the main camera until its object goes
    // inactive.
    a->SetEnabled(true);
    EXPECT_EQ(Camera::AllEnabled().back(), a.Get()) << "in the order of enabling";
    b->Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(), a);
}

}  // namespace
