#include "engine/pipeline/BlitPass.h"

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/pipeline/CommandBufferPool.h"
#include "engine/pipeline/CustomScreenshotUtil.h"
#include "engine/pipeline/PipelineNames.h"
#include "support/RenderTest.h"

namespace {

using namespace Engine;

class BlitPassTest : public Kovra::Testing::RenderTest {
protected:
    BlitPassTest() {
        asset().SetUseUILineToSRGB(true);
        scene = MakeCamera("Scene");
        ui = MakeCamera("UI", "UICamera");
        ui.data->SetRenderType(CameraRenderType::Overlay);
        scene.data->CameraStack()->push_back(ui.camera);
    }
    std::vector<const GetTemporaryCmd*> TakenInBlit() {
        const auto& cam = Rendered("Scene");
        return cam.Commands<GetTemporaryCmd>(cam.PassIndex("BlitPass"));
    }

    CameraRig scene;
    CameraRig ui;
};

TEST_F(BlitPassTest, AtScreenSizeNothingIsRemade) {
    Tick();
    ASSERT_TRUE(Rendered("Scene").HasPass("BlitPass"));
    EXPECT_TRUE(TakenInBlit().empty());
    const auto& pass = Rendered("Scene").passes[static_cast<size_t>(Rendered("Scene").PassIndex("BlitPass"))];
    EXPECT_EQ(pass.event, 601);
    EXPECT_EQ(pass.profilingName, "BlitPass");
    EXPECT_FALSE(renderer().ColorSpaceBlitPass().useNativeRenderPass);
}

TEST_F(BlitPassTest, BelowScreenSizeTheBuffersAndTheDepthAttachmentAreRemadeAtTheScreenSize) {
    asset().renderScale = 0.5f;
    Tick();
    const int32_t w = runtime().Device().screenWidth, h = runtime().Device().screenHeight;
    const auto taken = TakenInBlit();
    ASSERT_EQ(taken.size(), 3u);
    // Front (B), then back (A), then the depth attachment.
    EXPECT_EQ(taken[0]->nameId, PipelineTargets::colorBufferB);
    EXPECT_EQ(taken[1]->nameId, PipelineTargets::colorBufferA);
    EXPECT_EQ(taken[2]->nameId, PipelineTargets::depthAttachment);
    for (const auto* t : taken) {
        EXPECT_EQ(t->desc.width, w);
        EXPECT_EQ(t->desc.height, h);
    }
    EXPECT_EQ(taken[1]->desc.graphicsFormat, GraphicsFormat::B10G11R11_UFloatPack32)
        << "buffer A comes back in the descriptor's format";
    EXPECT_EQ(taken[2]->desc.depthBufferBits, 24);
    EXPECT_EQ(taken[2]->desc.graphicsFormat, GraphicsFormat::None);
    EXPECT_EQ(taken[2]->filter, FilterMode::Point);
    EXPECT_FALSE(taken[2]->desc.useMipMap);
    EXPECT_EQ(renderer().ColorBufferSystem().Descriptor().width, w);
    EXPECT_EQ(renderer().ColorBufferSystem().Descriptor().height, h);
    // The UI camera renders into the converted, full-size image.
    const auto& targets = Rendered("UI").Commands<SetRenderTargetCmd>();
    ASSERT_FALSE(targets.empty());
    EXPECT_EQ(targets[0]->color, RenderTargetId(PipelineTargets::colorBufferB));
}

TEST_F(BlitPassTest, TheMultisampledDepthBindingDependsOnTheDeviceAndNeverOnGLES) {
    struct Row {
        int32_t samples;
        bool deviceSupports;
        GraphicsApi api;
        bool bindMS;
    };
    const Row rows[] = {{4, true, GraphicsApi::Vulkan, true},     {1, true, GraphicsApi::Vulkan, false},
                        {4, false, GraphicsApi::Vulkan, false},   {4, true, GraphicsApi::OpenGLES3, false},
                        {4, true, GraphicsApi::OpenGLES2, false}};
    asset().renderScale = 0.5f;
    for (const auto& row : rows) {
        asset().msaaSampleCount = row.samples;
        runtime().Device().supportsMultisampledTextures = row.deviceSupports;
        runtime().Device().graphicsApi = row.api;
        Tick();
        const auto taken = TakenInBlit();
        ASSERT_EQ(taken.size(), 3u);
        EXPECT_EQ(taken[2]->desc.bindMS, row.bindMS) << row.samples << " samples";
    }
}

TEST_F(BlitPassTest, AMissingBlitMaterialLogsEveryFrameAndConvertsNothing) {
    runtime().DestroyAssetNow(Ref<Object>(renderer().BlitMaterial()));
    for (int frame = 0; frame < 2; ++frame) {
        log().Clear();
        Tick();
        EXPECT_TRUE(log().Has(LogLevel::Error,
                              "Missing . BlitPass render pass will not execute. Check for missing reference in the "
                              "renderer resources."))
            << DumpLog();
        const auto& cam = Rendered("Scene");
        EXPECT_TRUE(cam.HasPass("BlitPass"));
        EXPECT_TRUE(cam.Commands<BlitCmd>(cam.PassIndex("BlitPass")).empty());
    }
    EXPECT_EQ(CommandBufferPool::Current().Outstanding(), 0);
    EXPECT_EQ(graphics().Globals().Values().Get<RenderTargetId>(ShaderIds::Get(CustomScreenshotUtil::ScreenshotSceneTex)),
              nullptr);
}

TEST_F(BlitPassTest, TheKeywordsAreOffAgainWhenThePassEnds) {
    Tick();
    const auto& cam = Rendered("Scene");
    const int32_t pass = cam.PassIndex("BlitPass");
    for (const auto& name : {ShaderKeywordStrings::LinearToSRGBConversion, ShaderKeywordStrings::SRGBToLinearConversion}) {
        const SetKeywordCmd* lastWrite = nullptr;
        for (const auto* k : cam.Commands<SetKeywordCmd>(pass))
            if (k->keywordId == ShaderIds::Get(name)) lastWrite = k;
        ASSERT_NE(lastWrite, nullptr) << name;
        EXPECT_FALSE(lastWrite->enabled) << name;
    }
    EXPECT_FALSE(Shader::IsKeywordEnabled(ShaderKeywordStrings::LinearToSRGBConversion));
}

class ScreenshotTest : public Kovra::Testing::RenderTest {
protected:
    const RenderTargetId* Bound(const std::string& name) {
        return graphics().Globals().Values().Get<RenderTargetId>(ShaderIds::Get(name));
    }
};

TEST_F(ScreenshotTest, ABaseCameraWithoutOverlaysAlwaysPublishesItsFinalImage) {
    MakeCamera("Solo");
    Shader::EnableKeyword(CustomScreenshotUtil::UseScreenshotSceneTex);
    Tick();
    ASSERT_NE(Bound(CustomScreenshotUtil::ScreenshotTex), nullptr);
    EXPECT_FALSE(Shader::IsKeywordEnabled(CustomScreenshotUtil::UseScreenshotSceneTex));
}

TEST_F(ScreenshotTest, CamerasWithATargetTextureAndSceneViewsNeverChangeTheBindings) {
    asset().SetUseUILineToSRGB(true);
    auto targeted = MakeCamera("Targeted");
    targeted.camera->SetTargetTexture(RenderTexture::Create(RenderTextureDescriptor(64, 64)));
    auto ui = MakeCamera("UI", "UICamera");
    ui.data->SetRenderType(CameraRenderType::Overlay);
    targeted.data->CameraStack()->push_back(ui.camera);
    auto sceneView = MakeCamera("SceneView");
    sceneView.camera->SetCameraType(CameraType::SceneView);
    Tick();
    ASSERT_TRUE(WasRendered("Targeted"));
    ASSERT_TRUE(WasRendered("SceneView"));
    EXPECT_TRUE(Rendered("Targeted").HasPass("BlitPass"));
    EXPECT_EQ(Bound(CustomScreenshotUtil::ScreenshotTex), nullptr);
    EXPECT_EQ(Bound(CustomScreenshotUtil::ScreenshotSceneTex), nullptr);
    EXPECT_EQ(capture().GlobalWrites(CustomScreenshotUtil::UseScreenshotSceneTex), 0u);
}

TEST_F(ScreenshotTest, AnActiveUICameraWithoutDataCountsAsNextButIsNotRendered) {
    asset().SetUseUILineToSRGB(true);
    auto scene = MakeCamera("Scene");
    auto bare = MakeCamera("Bare", "UICamera", false);
    auto top = MakeCamera("Top");
    top.data->SetRenderType(CameraRenderType::Overlay);
    scene.data->CameraStack()->push_back(bare.camera);
    scene.data->CameraStack()->push_back(top.camera);
    Tick();
    EXPECT_EQ(capture().CameraRuns("Bare").size(), 1u) << "rendered once, as a base camera of its own";
    EXPECT_TRUE(DataOf(Rendered("Scene")).nextIsUICamera);
    EXPECT_TRUE(Rendered("Scene").HasPass("BlitPass"));
    EXPECT_FALSE(DataOf(Rendered("Scene")).resolveFinalTarget);
    EXPECT_EQ(capture().Cameras()[1].cameraName, "Top");
}

}  // namespace
