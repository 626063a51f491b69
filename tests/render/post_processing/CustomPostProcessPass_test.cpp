/*
 * Tests the pass that draws deep fog, war fog and detail bloom over a camera's image before the
 * pipeline's own post-processing. A test overrides volume settings, renders frames, then inspects
 * the recorded commands, the keywords of the final draw and the camera's depth request. The pass
 * fetches the effects from the camera's volume stack during camera setup, after the depth request
 * has been decided, so that request depends on what an earlier setup fetched. Materials and the
 * fullscreen triangle are cached and made again when they are gone.
 */
#include "render/post_processing/CustomPostProcessPass.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/SceneObject.h"
#include "engine/pipeline/CommandBufferPool.h"
#include "engine/pipeline/PipelineNames.h"
#include "engine/pipeline/PostProcessPass.h"
#include "engine/render/Mesh.h"
#include "render/post_processing/RunTimeUtil.h"
#include "support/PostProcessTest.h"

namespace {

using namespace Engine;
using namespace Package::CustomPPEffect;
using Strings = std::vector<std::string>;

class CustomPostProcessPassTest : public Kovra::Testing::PostProcessTest {
protected:
    bool Enqueued(const std::string& camera = "Main") { return Rendered(camera).HasPass("CustomPostProcessPass"); }
    bool DepthRequested(const std::string& camera = "Main") {
        return DataOf(Rendered(camera)).postProcessingRequiresDepthTexture;
    }
    // The pointers lead into the records of the last rendered frame, so use them before rendering
    // another one.
    std::vector<const GetTemporaryCmd*> Temporaries(const std::string& camera = "Main") {
        std::vector<const GetTemporaryCmd*> out;
        for (const auto* c : PassCommands(camera))
            if (auto* t = std::get_if<GetTemporaryCmd>(&c->command)) out.push_back(t);
        return out;
    }
};

// Being enqueued, recording commands and asking for depth are separate decisions. With all effects
// inactive the pass is enqueued but records nothing, and bloom alone draws without asking for
// depth, which only the fogs need.
TEST_F(CustomPostProcessPassTest, WhichEffectsRunDecidesWhatIsEnqueuedRecordedDrawnAndWhetherDepthIsAsked) {
    struct Row {
        const char* what;
        std::function<void()> arrange;
        bool enqueued;
        bool recorded;
        Strings keywords;
        bool depth;
        bool bloomChain;
    };
    const Row rows[] = {
        {"post-processing off",
         [&] {
             main.data->SetRenderPostProcessing(false);
             deepFog().FogDensity.Override(1);
         },
         false, false, {}, false, false},
        {"all inactive", [] {}, true, false, {}, false, false},
        {"no final shader",
         [&] {
             // Leaves out the final shader but keeps the bloom one. Without a final material
             // nothing can be drawn, yet the depth request still follows the fog.
             UseFeature(false, true);
             deepFog().FogDensity.Override(1);
         },
         true, false, {}, true, false},
        {"no bloom shader, fog and bloom active",
         [&] {
             // Here the bloom shader is missing. Bloom is dropped from both the chain and the
             // keywords, while the fog is still drawn.
             UseFeature(true, false);
             deepFog().FogDensity.Override(1);
             bloom().intensity.Override(1);
         },
         true, true, {"_DEEP_FOG"}, true, false},
        {"war fog only", [&] { warFog().FogDensity.Override(1); }, true, true, {"_USE_NOISE", "_WAR_FOG"}, true, false},
        {"bloom only", [&] { bloom().intensity.Override(1); }, true, true, {"_USE_BLOOM"}, false, true},
        {"all three",
         [&] {
             deepFog().FogDensity.Override(1);
             deepFog().VerticalFog.Override(true);
             warFog().FogDensity.Override(1);
             bloom().intensity.Override(1);
         },
         true, true, {"_DEEP_FOG", "_USE_BLOOM", "_USE_NOISE", "_VERTICAL_FOG", "_WAR_FOG"}, true, true},
    };
    for (const auto& row : rows) {
        main.data->SetRenderPostProcessing(true);
        profile().Components();
        // All rows share one profile, so overrides of the previous row are switched off before the
        // next row sets its own.
        for (const auto& e : profile().Components()) e.component->SetAllOverridesTo(false);
        UseFeature();
        row.arrange();
        RunFrames(2);  // the depth request follows the fogs of the previous camera setup
        EXPECT_EQ(Enqueued(), row.enqueued) << row.what;
        EXPECT_EQ(!PassCommands().empty(), row.recorded) << row.what;
        EXPECT_EQ(FinalDraw() != nullptr, row.recorded) << row.what;
        EXPECT_EQ(FinalKeywords(), row.keywords) << row.what;
        EXPECT_EQ(DepthRequested(), row.depth) << row.what;
        EXPECT_EQ(Rendered("Main").HasPass("DepthCopyPass"), row.depth) << row.what;
        // The pass needs one temporary for its copy of the image, so more than one means the bloom
        // chain allocated its targets too.
        EXPECT_EQ(Temporaries().size() > 1, row.bloomChain) << row.what;
    }
}

// The final material lives on between frames, and its keywords with it. Each frame has to switch
// off what it does not use, or the deep fog and bloom of the first frame would still be drawn in
// the second.
TEST_F(CustomPostProcessPassTest, KeywordsOfAnEarlierFrameAreOffInAFrameWithoutTheirEffect) {
    bloom().intensity.Override(1);
    deepFog().FogDensity.Override(2);
    deepFog().AdaptToDis.Override(true);
    Tick();
    EXPECT_EQ(FinalKeywords(), (Strings{"_ADAPT_CAMERA", "_DEEP_FOG", "_USE_BLOOM"}));
    bloom().intensity.Override(0);
    deepFog().FogDensity.Override(0);
    warFog().FogDensity.Override(1);
    Tick();
    EXPECT_EQ(FinalKeywords(), (Strings{"_USE_NOISE", "_WAR_FOG"}));
    // Values are never cleared.
    EXPECT_EQ(feature().CustomFinalMat()->GetFloat("_FogDensity"), 2.0f);
}

// Both fogs write the same noise keyword. Deep fog without a noise texture turns it off, then war
// fog turns it on; in the other order the war fog would lose its noise.
TEST_F(CustomPostProcessPassTest, WarFogTurnsNoiseOnWhateverTheDeepFogSaysSinceItRunsLast) {
    deepFog().FogDensity.Override(1);
    deepFog().VerticalFog.Override(true);  // NoiseTex not overridden: the deep fog turns noise off
    warFog().FogDensity.Override(1);
    Tick();
    const Strings keywords = FinalKeywords();
    EXPECT_NE(std::find(keywords.begin(), keywords.end(), "_USE_NOISE"), keywords.end());
}

TEST_F(CustomPostProcessPassTest, TheDepthRequestLagsTheFirstFrameAndFollowsTheCameraSetUpBefore) {
    warFog().FogDensity.Override(1);
    Tick();
    EXPECT_TRUE(Enqueued());
    EXPECT_FALSE(DepthRequested()) << "no camera setup has fetched the fogs yet";
    Tick();
    EXPECT_TRUE(DepthRequested());

    // A second camera, rendered after Main, blends a stack of its own without fog.
    auto second = MakeCamera("Second");
    // A higher depth renders this camera after Main, which fixes the order of setups the checks
    // below depend on.
    second.camera->SetDepth(1);
    second.data->SetRenderPostProcessing(true);
    // A stack of its own with mask 1 << 3 sees only layer 3, where the volume added below is
    // placed. The war fog set above therefore does not reach this camera.
    second.data->volumeStack = VolumeManager::Instance().CreateStack();
    second.data->volumeLayerMask = 1 << 3;
    AddVolume("Clear", 3);
    // Setups run Main, Second, Main, Second. In the second frame, Main tests what Second fetched
    // in the first, which has no fog, and Second tests what Main has just fetched, which has.
    RunFrames(2);
    EXPECT_TRUE(DepthRequested("Second")) << "it tests the fogs Main's setup fetched";
    EXPECT_FALSE(DepthRequested("Main")) << "it tests the fogs Second's setup fetched in the frame before";
    EXPECT_TRUE(Enqueued("Second"));
    EXPECT_EQ(FinalKeywords("Second"), Strings{}) << "Second's own stack has no active effect";
    EXPECT_EQ(FinalKeywords("Main"), (Strings{"_USE_NOISE", "_WAR_FOG"}));
}

// Fog alone gives exactly six commands: allocate, copy, bind, set target, draw, release. The copy
// is needed because a shader cannot dependably read the target it is drawing into.
TEST_F(CustomPostProcessPassTest, ItCopiesTheColourTargetAndDrawsOneTriangleBackIntoIt) {
    deepFog().FogDensity.Override(1);
    Tick();
    const auto& cam = Rendered("Main");
    const int32_t index = cam.PassIndex("CustomPostProcessPass");
    ASSERT_GE(index, 0);
    EXPECT_EQ(cam.passes[static_cast<size_t>(index)].event, 500);
    EXPECT_EQ(cam.passes[static_cast<size_t>(index)].profilingName, "CustomPost");
    EXPECT_LT(index, cam.PassIndex("PostProcessPass")) << "before the pipeline's own post-processing";

    const RenderTargetId colour(PipelineTargets::colorBufferA);
    EXPECT_EQ(feature().PostPass()->ColorAttachment(), colour) << "the target this camera renders into";
    const RenderTargetId temp(CustomPostProcessPass::_TempTarget);
    const auto& desc = DataOf(cam).cameraTargetDescriptor;
    const auto commands = PassCommands();
    ASSERT_EQ(commands.size(), 6u);

    const auto& alloc = std::get<GetTemporaryCmd>(commands[0]->command);
    EXPECT_EQ(alloc.nameId, CustomPostProcessPass::_TempTarget);
    EXPECT_EQ(alloc.desc.width, desc.width);
    EXPECT_EQ(alloc.desc.height, desc.height);
    EXPECT_EQ(alloc.desc.depthBufferBits, 0);
    EXPECT_EQ(alloc.filter, FilterMode::Bilinear);
    EXPECT_EQ(alloc.desc.graphicsFormat, GraphicsFormat::B10G11R11_UFloatPack32);

    const auto& copy = std::get<BlitCmd>(commands[1]->command);
    EXPECT_EQ(copy.source, colour);
    EXPECT_EQ(copy.destination, temp);
    EXPECT_TRUE(copy.material.IsNone()) << "a plain copy";

    const auto& mainTex = std::get<SetGlobalTextureCmd>(commands[2]->command);
    EXPECT_EQ(mainTex.nameId, ShaderIds::Get("_MainTex"));
    EXPECT_EQ(mainTex.value, temp);

    const auto& target = std::get<SetRenderTargetCmd>(commands[3]->command);
    EXPECT_EQ(target.color, colour);
    // The old contents need not be loaded, because the triangle covers every pixel and the image
    // is read from the copy.
    EXPECT_EQ(target.colorLoad, RenderBufferLoadAction::DontCare);
    EXPECT_EQ(target.colorStore, RenderBufferStoreAction::Store);
    EXPECT_EQ(target.depthLoad, RenderBufferLoadAction::DontCare);
    EXPECT_EQ(target.depthStore, RenderBufferStoreAction::DontCare);

    const auto& draw = std::get<DrawMeshCmd>(commands[4]->command);
    EXPECT_EQ(draw.mesh, RunTimeUtil::FullscreenTriangle());
    EXPECT_EQ(draw.matrix, Matrix4x4::Identity());
    EXPECT_EQ(draw.material, feature().CustomFinalMat());
    EXPECT_EQ(draw.subMesh, 0);
    EXPECT_EQ(draw.pass, 0);
    // The snapshot holds the state at the moment of the draw, which proves the target was still
    // bound then.
    EXPECT_EQ(commands[4]->snapshot->target, colour);

    EXPECT_EQ(std::get<ReleaseTemporaryCmd>(commands[5]->command).nameId, CustomPostProcessPass::_TempTarget);
    // Zero outstanding means the command buffer went back to the pool; a missed return would leak
    // one each frame.
    EXPECT_EQ(CommandBufferPool::Current().Outstanding(), 0);
}

// The final draw samples the last bloom target, so it must outlive that draw. The snapshot shows
// it bound as _BloomTex at the draw, and its release is the very last command.
TEST_F(CustomPostProcessPassTest, WithBloomTheLastBloomTargetIsReleasedAfterTheFinalDraw) {
    bloom().intensity.Override(1);
    Tick();
    const auto commands = PassCommands();
    ASSERT_FALSE(commands.empty());
    const auto* last = std::get_if<ReleaseTemporaryCmd>(&commands.back()->command);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->nameId, ShaderIds::Get("_Up_512"));
    const auto* draw = FinalDraw();
    ASSERT_NE(draw, nullptr);
    const auto* bound = draw->snapshot->globalValues.Get<RenderTargetId>(ShaderIds::Get("_BloomTex"));
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(*bound, RenderTargetId(ShaderIds::Get("_Up_512")));
}

// The packed format has no alpha channel. It is used only when the device supports it and no
// recording is going on; otherwise the temporary keeps the camera target's own format.
TEST_F(CustomPostProcessPassTest, TheTemporaryKeepsTheTargetsFormatWhileRecordingOrWithoutThePackedFormat) {
    main.camera->SetAllowHDR(false);  // an 8-bit target, so the packed float format shows
    deepFog().FogDensity.Override(1);
    const GraphicsFormat own = ToGraphicsFormat(RenderTextureFormat::ARGB32);
    struct Row {
        const char* what;
        bool recording;
        bool deviceHasPacked;
        GraphicsFormat expected;
    };
    const Row rows[] = {
        {"packed float available", false, true, GraphicsFormat::B10G11R11_UFloatPack32},
        {"recording", true, true, own},
        {"device without it", false, false, own},
    };
    for (const auto& row : rows) {
        runtime().Device().supportsRGB111110FloatRenderTexture = row.deviceHasPacked;
        UseFeature();  // the pass reads the device when it is made
        // A static switch that every row writes. The last row sets it to false, so a full run
        // leaves it off for later tests.
        PostProcessPass::ScreenRecroding = row.recording;
        Tick();
        const auto temps = Temporaries();
        ASSERT_EQ(temps.size(), 1u) << row.what;
        EXPECT_EQ(temps[0]->desc.graphicsFormat, row.expected) << row.what;
        EXPECT_EQ(CustomPostProcessPass::GetFormat(RenderTextureFormat::ARGBHalf),
                  row.expected == own ? RenderTextureFormat::ARGBHalf : RenderTextureFormat::RGB111110Float)
            << row.what;
    }
}

// References to destroyed assets still compare by identity, which lets the test tell a remade
// asset from the old one. The extra frame after each replacement shows that the new asset is kept
// and not made again every frame.
TEST_F(CustomPostProcessPassTest, ADestroyedFinalMaterialOrTriangleIsMadeAgainOnceAndThenReused) {
    deepFog().FogDensity.Override(1);
    Tick();
    const Ref<Material> first = feature().CustomFinalMat();
    EXPECT_EQ(first, feature().CustomFinalMat()) << "made once";
    runtime().DestroyAssetNow(first);
    Tick();
    const Ref<Material> second = feature().CustomFinalMat();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(std::get<DrawMeshCmd>(FinalDraw()->command).material, second);
    Tick();
    EXPECT_EQ(std::get<DrawMeshCmd>(FinalDraw()->command).material, second);

    const Ref<Mesh> mesh = RunTimeUtil::FullscreenTriangle();
    runtime().DestroyAssetNow(mesh);
    Tick();
    const Ref<Mesh> remade = std::get<DrawMeshCmd>(FinalDraw()->command).mesh;
    ASSERT_TRUE(remade);
    EXPECT_NE(remade, mesh);
    Tick();
    EXPECT_EQ(std::get<DrawMeshCmd>(FinalDraw()->command).mesh, remade);

    // A material that lost its shader is remade too.
    second->SetShader({});
    EXPECT_NE(feature().CustomFinalMat(), second);
}

// Materials are made on request, so a shader assigned after the feature was set up is picked up by
// the next call.
TEST_F(CustomPostProcessPassTest, WithoutShaderReferencesThereAreNoMaterials) {
    auto& f = UseFeature(false, false);
    EXPECT_FALSE(f.CustomFinalMat());
    EXPECT_FALSE(f.DetailBloomMat());
    f.CustomFinal = finalShader;
    ASSERT_TRUE(f.CustomFinalMat());
    EXPECT_EQ(f.CustomFinalMat()->GetShader(), finalShader);
}

// Barycentric sign test: p lies in the triangle (edges included).
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    auto cross = [](Vector2 o, Vector2 u, Vector2 v) { return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x); };
    const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

// A triangle is convex, so if it holds the four corners of the -1 to 1 square it holds the whole
// square.
TEST_F(CustomPostProcessPassTest, TheFullscreenTriangleCoversAllOfClipSpace) {
    const Ref<Mesh> mesh = RunTimeUtil::FullscreenTriangle();
    EXPECT_EQ(mesh->Name(), "Fullscreen Triangle");
    const auto& v = mesh->Vertices();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(mesh->SubMeshCount(), 1);
    EXPECT_EQ(mesh->GetIndices(0), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(mesh->GetTopology(0), MeshTopology::Triangles);
    EXPECT_TRUE(mesh->UV().empty());
    EXPECT_TRUE(mesh->IsReadable());
    // One upload and no bounds computation: the mesh is drawn directly with an identity matrix, so
    // nothing here needs its bounds.
    EXPECT_EQ(mesh->UploadCount(), 1);
    EXPECT_EQ(mesh->BoundsComputations(), 0);
    const Vector2 a(v[0].x, v[0].y), b(v[1].x, v[1].y), c(v[2].x, v[2].y);
    for (const Vector2 corner : {Vector2(-1, -1), Vector2(-1, 1), Vector2(1, -1), Vector2(1, 1)})
        EXPECT_TRUE(InTriangle(corner, a, b, c)) << corner.x << ", " << corner.y;
    EXPECT_EQ(RunTimeUtil::FullscreenTriangle(), mesh) << "cached";
}

TEST_F(CustomPostProcessPassTest, TheEffectsAreListedUnderTheirMenuNames) {
    EXPECT_EQ(VolumeManager::MenuName<DeepFog>(), "Custom/DeepFog");
    EXPECT_EQ(VolumeManager::MenuName<WarFog>(), "Custom/WarFog");
    EXPECT_EQ(VolumeManager::MenuName<DetailBloom>(), "Custom/DetailBloom");
}

}  // namespace

namespace {

using namespace Engine;
using namespace Package::CustomPPEffect;

// Looks at how long the fetched effects stay valid. The volume stacks own the components, and the
// pass must notice when a stack has let go of them.
class FetchedComponentsTest : public Kovra::Testing::PostProcessTest {
protected:
    bool Enqueued() { return Rendered("Main").HasPass("CustomPostProcessPass"); }
    bool DepthRequested() { return DataOf(Rendered("Main")).postProcessingRequiresDepthTexture; }
};

// The pass keeps the components of the latest camera setup between frames; a
// stack that drops them (remade, or its camera's data gone) must not leave the
// pass holding freed ones.
TEST_F(FetchedComponentsTest, ComponentsADroppedStackHeldCountAsGone) {
    warFog().FogDensity.Override(1);
    auto second = MakeCamera("Second");
    second.camera->SetDepth(1);
    second.data->SetRenderPostProcessing(true);
    second.data->volumeStack = VolumeManager::Instance().CreateStack();
    Tick();
    ASSERT_NE(feature().PostPass()->FetchedWarFog(), nullptr);
    // Second rendered last; dropping its stack drops what the pass fetched there.
    second.data->volumeStack.reset();
    EXPECT_EQ(feature().PostPass()->FetchedWarFog(), nullptr);
    // With Second destroyed, only Main is set up in the next frame. Its depth request finds
    // nothing fetched and stays off, but its setup then fetches from the default stack, so the fog
    // is still drawn in that same frame.
    runtime().DestroyNow(second.object);
    Tick();
    EXPECT_FALSE(DepthRequested()) << "nothing fetched is left to ask for depth";
    EXPECT_EQ(FinalKeywords(), (std::vector<std::string>{"_USE_NOISE", "_WAR_FOG"}));

    // Recreating a stack replaces its components while the stack itself stays. The fetched fog has
    // to count as gone here too, until the next camera setup fetches the new one.
    VolumeManager::Instance().DefaultStack().Recreate();
    EXPECT_EQ(feature().PostPass()->FetchedWarFog(), nullptr);
    Tick();
    EXPECT_TRUE(Enqueued());
    EXPECT_NE(feature().PostPass()->FetchedWarFog(), nullptr);
}

}  // namespace
