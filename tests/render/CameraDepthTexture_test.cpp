/*
 * Checks that CameraDepthTexture requests depth from the main camera, preferring the one
 * registered with BaseCamera and falling back to the engine's. Requests are counted per camera
 * data, apart from the colour requests, and a component without a camera retries each frame. The
 * held request decides whether the depth copy pass runs.
 */
#include "render/CameraDepthTexture.h"

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "render/BaseCamera.h"
#include "render/CameraColorTexture.h"
#include "support/RenderTest.h"

namespace {

using namespace Engine;
using Core::BaseCamera;
using Core::CameraDepthTexture;

class CameraDepthTextureTest : public Kovra::Testing::RenderTest {
protected:
    ~CameraDepthTextureTest() override {
        // The registry is static and would carry cameras into the next test. The copy is needed
        // because each removal changes the container being walked.
        auto registered = BaseCamera::cameraStack;
        for (auto& c : registered) BaseCamera::RemoveOverlay(c);
    }
    static int32_t Count(const Ref<PipelineCameraData>& d) { return CameraDepthTexture::Requests().Count(d); }
    // The holder is active, so the component asks for its camera during Add.
    Ref<CameraDepthTexture> AddRequest() { return runtime().CreateObject("Holder")->Add<CameraDepthTexture>(); }
};

TEST_F(CameraDepthTextureTest, FollowsTheRegisteredMainCameraElseTheEnginesMainCamera) {
    // Created first, so this is the engine's main camera. The request still goes to "Registered",
    // which shows that the BaseCamera registration takes precedence.
    auto engineMain = MakeCamera("EngineMain", "MainCamera");
    auto registered = MakeCamera("Registered", "MainCamera");
    BaseCamera::AddOverlay(registered.camera, 0);
    AddRequest();
    EXPECT_EQ(Count(registered.data), 1);
    EXPECT_TRUE(registered.data->showDepthTextrue);

    BaseCamera::RemoveOverlay(registered.camera);
    AddRequest();
    EXPECT_EQ(Count(engineMain.data), 1);
}

TEST_F(CameraDepthTextureTest, WaitsForAMainCameraAndRetriesEveryFrame) {
    auto c = AddRequest();
    RunFrames(2);
    EXPECT_FALSE(c->IsHolding());
    auto main = MakeCamera("Main", "MainCamera");
    Tick();
    EXPECT_TRUE(c->IsHolding());
    EXPECT_EQ(Count(main.data), 1);
}

TEST_F(CameraDepthTextureTest, DepthAndColourRequestsOnOneCameraAreCountedApart) {
    auto main = MakeCamera("Main", "MainCamera");
    auto depth = AddRequest();
    // The default type resolves to the main camera, so both components target the same data.
    runtime().CreateObject("Colour")->Add<Core::CameraColorTexture>();
    EXPECT_EQ(Count(main.data), 1);
    EXPECT_EQ(Core::CameraColorTexture::Requests().Count(main.data), 1);
    // Releasing depth must leave the colour flag alone, which a shared count could not guarantee.
    depth->SetEnabled(false);
    EXPECT_FALSE(main.data->showDepthTextrue);
    EXPECT_TRUE(main.data->showColorTextrue);
}

TEST_F(CameraDepthTextureTest, TheDepthCopyRunsExactlyWhileARequestIsHeld) {
    MakeCamera("Main", "MainCamera");
    Tick();
    EXPECT_FALSE(Rendered("Main").HasPass("DepthCopyPass"));
    auto c = AddRequest();
    Tick();
    EXPECT_TRUE(Rendered("Main").HasPass("DepthCopyPass"));
    c->SetEnabled(false);
    Tick();
    EXPECT_FALSE(Rendered("Main").HasPass("DepthCopyPass"));
}

}  // namespace
