/*
 * Checks how CameraColorTexture components ask for a camera's colour copy through counts shared in
 * Requests(). An enabled component looks up a camera by its type, adds one to the count of that
 * camera's data, and retries each frame while it finds none. The first request sets
 * showColorTextrue and the last release clears it, and the final test ties that flag to the pass
 * that really runs.
 */
#include "render/CameraColorTexture.h"

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "support/RenderTest.h"

namespace {

using namespace Engine;
using Core::CameraColorTexture;

class CameraColorTextureTest : public Kovra::Testing::RenderTest {
protected:
    static int32_t Count(const Ref<PipelineCameraData>& d) { return CameraColorTexture::Requests().Count(d); }
    Ref<CameraColorTexture> AddRequest(CameraColorTexture::CameraEnum type, const Ref<Camera>& bind = {},
                                       bool enabled = true) {
        // The holder stays inactive until type, bindCamera and the enabled state are set, so the
        // first lookup sees the final values. With enabled false, activating the holder starts no
        // request.
        auto holder = runtime().CreateObject("Holder");
        holder->SetActive(false);
        auto c = holder->Add<CameraColorTexture>();
        c->type = type;
        c->bindCamera = bind;
        c->SetEnabled(enabled);
        holder->SetActive(true);
        return c;
    }
};

TEST_F(CameraColorTextureTest, TwoSceneRequestsCountUpAndTheLastReleaseClearsTheFlag) {
    auto main = MakeCamera("Main", "MainCamera");
    auto a = AddRequest(CameraColorTexture::CameraEnum::Scene);
    EXPECT_EQ(Count(main.data), 1);
    auto b = AddRequest(CameraColorTexture::CameraEnum::Scene);
    EXPECT_EQ(Count(main.data), 2);
    EXPECT_TRUE(main.data->showColorTextrue);
    a->SetEnabled(false);
    EXPECT_EQ(Count(main.data), 1);
    EXPECT_TRUE(main.data->showColorTextrue);
    b->SetEnabled(false);
    // Stricter than a count of 0: the last release has to remove the entry itself.
    EXPECT_FALSE(CameraColorTexture::Requests().HasEntry(main.data));
    EXPECT_FALSE(main.data->showColorTextrue);
}

TEST_F(CameraColorTextureTest, FirstEnabledTaggedCameraWins) {
    auto first = MakeCamera("First", "UICamera");
    auto second = MakeCamera("Second", "UICamera");
    AddRequest(CameraColorTexture::CameraEnum::UI);
    // Both cameras carry the tag, and the one enabled earlier gets the request; it is not spread
    // over both.
    EXPECT_EQ(Count(first.data), 1);
    EXPECT_EQ(Count(second.data), 0);
}

TEST_F(CameraColorTextureTest, AWaitingUIRequestTakesTheCameraTheFrameAfterItAppears) {
    auto c = AddRequest(CameraColorTexture::CameraEnum::UI);
    RunFrames(3);
    EXPECT_FALSE(c->IsHolding());
    auto ui = MakeCamera("UI", "UICamera");
    // Creating the camera does not notify the waiting component, which finds it at its next frame
    // update.
    EXPECT_EQ(Count(ui.data), 0);
    Tick();
    EXPECT_EQ(Count(ui.data), 1);
    EXPECT_TRUE(ui.data->showColorTextrue);
    Tick();
    EXPECT_EQ(Count(ui.data), 1) << "a holding component does not ask again";
}

TEST_F(CameraColorTextureTest, OtherWithoutBindCameraWaitsAndUpdateDataRequestsAtOnce) {
    auto target = MakeCamera("Target");
    auto c = AddRequest(CameraColorTexture::CameraEnum::Other);
    RunFrames(2);
    EXPECT_FALSE(c->IsHolding());
    c->UpdateData(CameraColorTexture::CameraEnum::Other, target.camera);
    // No frame runs in between, so the request must be made inside UpdateData itself.
    EXPECT_EQ(Count(target.data), 1);
}

TEST_F(CameraColorTextureTest, UpdateDataMovesAHoldingRequest) {
    auto main = MakeCamera("Main", "MainCamera");
    auto other = MakeCamera("Other");
    auto c = AddRequest(CameraColorTexture::CameraEnum::Scene);
    // The old request has to be released before the new one is made. Otherwise Main would keep its
    // count of 1 and go on copying colour for nobody.
    c->UpdateData(CameraColorTexture::CameraEnum::Other, other.camera);
    EXPECT_EQ(Count(main.data), 0);
    EXPECT_FALSE(main.data->showColorTextrue);
    EXPECT_EQ(Count(other.data), 1);
    EXPECT_TRUE(other.data->showColorTextrue);
}

TEST_F(CameraColorTextureTest, UpdateDataOnADisabledComponentAddsACountThatOneDisableDoesNotUndo) {
    auto target = MakeCamera("Target");
    auto c = AddRequest(CameraColorTexture::CameraEnum::Other, {}, false);
    // UpdateData requests even while the component is disabled. The count then goes 1 here, 2 on
    // enable and 1 after the disable, so the flag stays set.
    c->UpdateData(CameraColorTexture::CameraEnum::Other, target.camera);
    EXPECT_EQ(Count(target.data), 1);
    c->SetEnabled(true);
    EXPECT_EQ(Count(target.data), 2);
    c->SetEnabled(false);
    EXPECT_EQ(Count(target.data), 1);
    EXPECT_TRUE(target.data->showColorTextrue);
}

TEST_F(CameraColorTextureTest, ACameraDestroyedWhileRequestedLosesItsEntryAtReleaseWithoutAFlagWrite) {
    auto target = MakeCamera("Target");
    auto c = AddRequest(CameraColorTexture::CameraEnum::Other, target.camera);
    ASSERT_EQ(Count(target.data), 1);
    // The data reference still works as a key after the destruction, so the release can drop the
    // entry. The flag of the destroyed data is left at true.
    runtime().DestroyNow(target.object);
    c->SetEnabled(false);
    EXPECT_FALSE(CameraColorTexture::Requests().HasEntry(target.data));
    EXPECT_TRUE(target.data->showColorTextrue);
}

TEST_F(CameraColorTextureTest, AnUnknownTypeFindsNothing) {
    MakeCamera("Main", "MainCamera");
    // The main camera exists, so a type that fell back to the scene case would hold a request
    // after the tick.
    auto c = AddRequest(static_cast<CameraColorTexture::CameraEnum>(7));
    Tick();
    EXPECT_FALSE(c->IsHolding());
}

TEST_F(CameraColorTextureTest, TheOpaqueColourCopyRunsExactlyWhileARequestIsHeld) {
    auto main = MakeCamera("Main", "MainCamera");
    Tick();
    EXPECT_FALSE(Rendered("Main").HasPass("ColorCopyPass"));
    auto c = AddRequest(CameraColorTexture::CameraEnum::Scene);
    Tick();
    EXPECT_TRUE(Rendered("Main").HasPass("ColorCopyPass"));
    c->SetEnabled(false);
    Tick();
    EXPECT_FALSE(Rendered("Main").HasPass("ColorCopyPass"));
}

}  // namespace
