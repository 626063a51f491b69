/*
 * Checks that a mesh renderer under a UI mask receives the mask's rectangle, in screen pixels, as
 * "_ClipRect" on its own material instance, and a zero vector when nothing clips it. The fixture
 * sets up a camera, a tilted canvas and one mask; ExpectClippedTo projects canvas points through
 * the same transforms independently and compares them with the material. Registration with a mask
 * and the zeroing on leaving it are checked at once, while new rectangles and changes to the
 * canvas or mask size are checked after a Tick.
 */
#include "ui/Clippable3D.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectangularMask.h"
#include "engine/ui/RectTransform.h"
#include "support/RenderTest.h"

namespace {

using namespace Engine;
using namespace Engine::UI;

class Clippable3DTest : public Kovra::Testing::RenderTest {
protected:
    // Camera and canvas are shifted, and the canvas is also turned and scaled, so a conversion
    // that skips one of these steps gives other pixels than expected. The canvas must exist before
    // the mask, which is parented to it.
    Clippable3DTest() {
        auto camObject = runtime().CreateObject("UICamera");
        camObject->GetTransform().SetPosition({0.5f, -0.25f, -10});
        camera = camObject->Add<Camera>();
        camera->SetFieldOfView(40);

        canvasObject = runtime().CreateObject("Canvas");
        canvasObject->GetTransform().SetPosition({0.2f, 0.1f, 2});
        canvasObject->GetTransform().SetRotation(Quaternion::Euler(0, 10, 5));
        canvasObject->GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
        canvasObject->Add<RectTransform>()->SetSizeDelta({1080, 2400});
        canvas = canvasObject->Add<Canvas>();
        canvas->renderMode = RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = camera;

        mask = MakeMask("Mask", canvasObject, {50, 20}, {200, 100});
        material = Material::Create(MakeShader("Particle", {"PipelineForward"}));
    }

    Ref<RectangularMask> MakeMask(const std::string& name, const Ref<SceneObject>& parent, Vector2 position, Vector2 size) {
        auto object = runtime().CreateObject(name);
        object->SetParent(parent);
        // Set after the parent, so that the position counts from the parent.
        object->GetTransform().SetLocalPosition({position.x, position.y, 0});
        object->Add<RectTransform>()->SetSizeDelta(size);
        return object->Add<RectangularMask>();
    }
    // Also points `renderer` at the new item, so ClipRect reads the item made last. The object is
    // already under its parent when Clippable3D is added, which lets tests expect a mask before
    // the first Tick.
    Ref<Clippable3D> MakeItem(const Ref<SceneObject>& parent) {
        renderer = MakeRenderer("Item", 5, {material}, 1, parent);
        auto object = renderer->GetSceneObject();
        object->Add<RectTransform>();
        return object->Add<Clippable3D>();
    }
    // Reads the renderer's own material instance, not the shared `material`.
    Vector4 ClipRect() { return renderer->GetMaterial()->GetVector("_ClipRect"); }
    // Canvas point -> world by the canvas transform -> pixels by the camera's P x V and the screen.
    Vector2 ExpectedPixel(Vector2 canvasPoint) {
        const Vector3 world =
            canvasObject->GetTransform().LocalToWorldMatrix().MultiplyPoint3x4({canvasPoint.x, canvasPoint.y, 0});
        const Vector4 clip =
            (camera->ProjectionMatrix() * camera->WorldToCameraMatrix()) * Vector4(world.x, world.y, world.z, 1);
        // Dividing by w gives -1 to 1 across the screen; adding 1 and halving turns that into 0 to
        // 1 before scaling. An x of 0 thus lands at half the screen width.
        return {(clip.x / clip.w + 1) * 0.5f * static_cast<float>(Device::ScreenWidth()),
                (clip.y / clip.w + 1) * 0.5f * static_cast<float>(Device::ScreenHeight())};
    }
    // The vector holds the low corner in x, y and the high corner in z, w. Just these two opposite
    // corners are projected; on the tilted canvas that is not the box around all four. The last
    // two checks make sure the corners are not swapped or equal.
    void ExpectClippedTo(Vector2 canvasMin, Vector2 canvasMax) {
        const Vector4 r = ClipRect();
        const Vector2 lo = ExpectedPixel(canvasMin), hi = ExpectedPixel(canvasMax);
        EXPECT_NEAR(r.x, lo.x, 0.05f);
        EXPECT_NEAR(r.y, lo.y, 0.05f);
        EXPECT_NEAR(r.z, hi.x, 0.05f);
        EXPECT_NEAR(r.w, hi.y, 0.05f);
        EXPECT_LT(r.x, r.z);
        EXPECT_LT(r.y, r.w);
    }

    Ref<Camera> camera;
    Ref<SceneObject> canvasObject;
    Ref<Canvas> canvas;
    Ref<RectangularMask> mask;
    Ref<Material> material;
    Ref<MeshRenderer> renderer;
};

TEST_F(Clippable3DTest, TheMasksRectangleReachesTheMaterialInstanceInScreenPixels) {
    auto item = MakeItem(mask->GetSceneObject());
    EXPECT_EQ(item->ParentMask(), mask);
    ASSERT_EQ(mask->Clippables().size(), 1u);
    Tick();
    // The mask's rectangle in canvas space: its position 50, 20 plus -100..100 by -50..50.
    ExpectClippedTo({-50, -30}, {150, 70});
    EXPECT_NE(renderer->SharedMaterial(), material) << "set on the renderer's own instance";
    // The shared material stays untouched, so other renderers that use it are not clipped along.
    EXPECT_FALSE(material->HasProperty("_ClipRect"));
}

TEST_F(Clippable3DTest, LeavingTheMaskZeroesTheRectangle) {
    const struct {
        const char* what;
        std::function<void(Clippable3D&)> act;
    } cases[] = {
        {"disabled", [](Clippable3D& c) { c.SetEnabled(false); }},
        {"deactivated", [](Clippable3D& c) { c.GetSceneObject()->SetActive(false); }},
        {"moved out of the mask", [this](Clippable3D& c) { c.GetSceneObject()->SetParent(canvasObject); }},
        {"mask disabled", [this](Clippable3D&) { mask->SetEnabled(false); }},
        {"mask destroyed", [this](Clippable3D&) { runtime().DestroyNow(Ref<Component>(mask)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!mask) mask = MakeMask("Mask", canvasObject, {50, 20}, {200, 100});
        // All rounds share one mask, and the "mask disabled" case leaves it off.
        mask->SetEnabled(true);
        auto item = MakeItem(mask->GetSceneObject());
        Tick();
        // Must be non-zero first, or the zero check after the action would prove nothing.
        ASSERT_NE(ClipRect(), Vector4());
        c.act(*item);
        // Checked before any Tick: the action itself has to clear the rectangle, not the next
        // frame.
        EXPECT_EQ(ClipRect(), Vector4());
        EXPECT_TRUE(mask->Clippables().empty());
        EXPECT_FALSE(item->ParentMask());
        Tick();
        EXPECT_EQ(ClipRect(), Vector4()) << "nothing clips it afterwards";
        // Removes the old item, so each round's checks on the mask concern a single clippable.
        runtime().DestroyNow(item->GetSceneObject());
    }
}

TEST_F(Clippable3DTest, MovingUnderAnotherMaskRegistersItThere) {
    auto other = MakeMask("Other", canvasObject, {-300, -200}, {100, 40});
    auto item = MakeItem(mask->GetSceneObject());
    item->GetSceneObject()->SetParent(other->GetSceneObject());
    EXPECT_EQ(item->ParentMask(), other);
    EXPECT_TRUE(mask->Clippables().empty());
    ASSERT_EQ(other->Clippables().size(), 1u);
    Tick();
    // Centre -300, -200 with half sizes 50 and 20 gives -350 to -250 by -220 to -180.
    ExpectClippedTo({-350, -220}, {-250, -180});
}

TEST_F(Clippable3DTest, ANestedMaskIsTheNearestAndAReEnabledMaskTakesItsClippablesBack) {
    auto inner = MakeMask("Inner", mask->GetSceneObject(), {10, 0}, {40, 20});
    auto item = MakeItem(inner->GetSceneObject());
    EXPECT_EQ(item->ParentMask(), inner);
    inner->SetEnabled(false);
    EXPECT_EQ(item->ParentMask(), mask) << "the next mask up";
    Tick();
    ExpectClippedTo({-50, -30}, {150, 70});
    inner->SetEnabled(true);
    EXPECT_EQ(item->ParentMask(), inner);
    Tick();
    // The inner mask's centre is 50 + 10 = 60 by 20 + 0 = 20; half sizes 20 and 10 give 40 to 80
    // by 10 to 30.
    ExpectClippedTo({40, 10}, {80, 30});
}

// Takes away one condition at a time and restores it before the next, so each zero has a single
// cause. The checks against the full rectangle in between show that clipping comes back.
TEST_F(Clippable3DTest, WithoutAValidRectangleACanvasOrACameraTheRectangleIsZero) {
    auto item = MakeItem(mask->GetSceneObject());
    Tick();
    ASSERT_NE(ClipRect(), Vector4());
    // Calls the clippable directly with the validity flag off, so a rectangle that has an area
    // must still be refused.
    item->SetClipRect(Rect(0, 0, 10, 10), false);
    EXPECT_EQ(ClipRect(), Vector4()) << "an invalid rectangle under a valid canvas";

    mask->GetSceneObject()->Get<RectTransform>()->SetSizeDelta({0, 100});
    Tick();
    EXPECT_EQ(ClipRect(), Vector4()) << "an empty mask";
    mask->GetSceneObject()->Get<RectTransform>()->SetSizeDelta({200, 100});

    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    Tick();
    EXPECT_EQ(ClipRect(), Vector4()) << "an overlay root canvas has no camera";
    // A world-space canvas also converts through worldCamera, so the result equals that of the
    // camera mode.
    canvas->renderMode = RenderMode::WorldSpace;
    Tick();
    ExpectClippedTo({-50, -30}, {150, 70});
    canvas->worldCamera = {};
    Tick();
    EXPECT_EQ(ClipRect(), Vector4()) << "no camera";
    canvas->worldCamera = camera;

    canvas->SetEnabled(false);
    Tick();
    EXPECT_EQ(ClipRect(), Vector4()) << "no canvas";
    canvas->SetEnabled(true);
    Tick();
    ExpectClippedTo({-50, -30}, {150, 70});
}

TEST_F(Clippable3DTest, TheRootCanvasCameraConvertsANestedCanvasRectangle) {
    auto nestedObject = runtime().CreateObject("Nested");
    nestedObject->SetParent(canvasObject);
    nestedObject->GetTransform().SetLocalPosition({100, 0, 0});
    auto nested = nestedObject->Add<Canvas>();
    nested->renderMode = RenderMode::ScreenSpaceOverlay;  // only the root's mode and camera count
    // The expected points are in the root canvas's space, so the nested canvas's offset of 100 is
    // added to the mask's -30 to 30, giving 70 to 130 in x.
    auto inner = MakeMask("InnerMask", nestedObject, {0, 0}, {60, 60});
    MakeItem(inner->GetSceneObject());
    Tick();
    // The mask gives its rectangle in the nested canvas's space; the clippable converts from there.
    ExpectClippedTo({100 - 30, -30}, {100 + 30, 30});
}

TEST_F(Clippable3DTest, ADestroyedClippableLeavesItsMask) {
    auto item = MakeItem(mask->GetSceneObject());
    runtime().DestroyNow(item->GetSceneObject());
    EXPECT_TRUE(mask->Clippables().empty());
    // Runs a frame after the destruction, when a mask still holding the item would try to update
    // it.
    Tick();
}

}  // namespace
