/*
 * Runs whole frames with the bloom effect on and checks the commands it records: a half-size
 * prefilter, seven shrinking targets, then six growing ones that each combine the previous result
 * with the down target of the same level. Tests set overrides through bloom(), call Tick, and read
 * the allocations, blits and materials of that frame. The expected sizes come from a separate
 * calculation in ExpectedChain and from literal tables. Other tests cover which device answers are
 * cached until the volume stack is recreated, when the effect counts as active, and what happens
 * without a material or with a target of zero rows.
 */
#include "render/post_processing/DetailBloom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/SceneObject.h"
#include "engine/pipeline/PostProcessPass.h"
#include "engine/pipeline/VolumeManager.h"
#include "support/PostProcessTest.h"

namespace {

using namespace Engine;
using namespace Package::CustomPPEffect;

// Equality and the stream operator let the test library compare whole lists of sizes and print
// them as 1109x512 when they differ.
struct Size {
    int32_t w, h;
    friend bool operator==(const Size&, const Size&) = default;
};
std::ostream& operator<<(std::ostream& os, const Size& s) { return os << s.w << "x" << s.h; }
using Sizes = std::vector<Size>;

// The up table has no 8, because the smallest down target is itself the source of the first up
// step. With the prefilter that makes 1 + 7 + 6 = 14 targets.
const int32_t kDownTable[7] = {512, 256, 128, 64, 32, 16, 8};
const int32_t kUpTable[6] = {16, 32, 64, 128, 256, 512};

// The chain's sizes as the prose gives them: halve the screen, shape factors in
// single precision from the halved sizes, truncate, at least 4 texels.
Sizes ExpectedChain(int32_t w, int32_t h, float a) {
    const int32_t pw = w / 2, ph = h / 2;
    float sx = 1, sy = 1;
    // Only one axis is ever scaled. For 2340x1080, the halves are 1170 and 540: a = 1 takes the
    // other branch and widens x by 2.1667, while a value just above 1 shrinks y by about 0.4615.
    if (a > 1) sy = (2.0f - a) * float(ph) / float(pw);
    else sx = a * float(pw) / float(ph);
    // Truncation comes before the minimum: 3.69 becomes 3 and then 4, and 5.0 stays 5.
    auto size = [&](int32_t s) { return Size{std::max(4, int32_t(sx * float(s))), std::max(4, int32_t(sy * float(s)))}; };
    // The prefilter is the plain half size, with neither the shape factor nor the minimum of 4.
    Sizes out{{pw, ph}};
    for (int32_t s : kDownTable) out.push_back(size(s));
    for (int32_t s : kUpTable) out.push_back(size(s));
    return out;
}

class DetailBloomTest : public Kovra::Testing::PostProcessTest {
protected:
    // Activity needs an intensity above zero, so each test starts with that condition met.
    DetailBloomTest() { bloom().intensity.Override(1.5f); }

    // Allocations of the bloom, in order: the prefilter, the down targets, the up targets.
    std::vector<const GetTemporaryCmd*> ChainAllocations() {
        std::vector<const GetTemporaryCmd*> out;
        // The pass allocates its own _TempTarget among the same commands; leaving it out makes
        // index 0 the prefilter, 1 to 7 the down targets and 8 to 13 the up targets. The pointers
        // refer to the recorded frame, so fetch them again after each Tick.
        for (const auto* c : PassCommands())
            if (auto* t = std::get_if<GetTemporaryCmd>(&c->command); t && t->nameId != CustomPostProcessPass::_TempTarget)
                out.push_back(t);
        return out;
    }
    Sizes ChainSizes() {
        Sizes out;
        for (const auto* t : ChainAllocations()) out.push_back({t->desc.width, t->desc.height});
        return out;
    }
    std::vector<const CapturedCommand*> BloomBlits() {
        std::vector<const CapturedCommand*> out;
        // Blits without a material are skipped. The whole captured command is returned, not just
        // the blit, because callers also need the snapshot of global values stored with it.
        for (const auto* c : PassCommands())
            if (auto* b = std::get_if<BlitCmd>(&c->command); b && !b->material.IsNone()) out.push_back(c);
        return out;
    }
    void Screen(int32_t w, int32_t h) {
        runtime().Device().screenWidth = w;
        runtime().Device().screenHeight = h;
    }
    // The component in the default stack, which holds the state left by rendering, such as the
    // target awaiting release and the cached device answers. bloom() is where tests place their
    // overrides.
    DetailBloom& StackBloom() { return *VolumeManager::Instance().DefaultStack().GetComponent<DetailBloom>(); }
};

TEST_F(DetailBloomTest, ChainSizesFollowTheScreenAndTheAspectRatio) {
    struct Row {
        int32_t w, h;
        float a;
    };
    // The values 1 and 1.0001 sit on either side of the branch, and 0 and 2 bring a factor down to
    // zero. For 1080x2400 at 0.5 the x factor is 0.5 x 540 / 1200 = 0.225, so 512 gives 115 and 16
    // gives 3, raised to 4.
    const Row rows[] = {{2340, 1080, 1}, {2340, 1080, 1.0001f}, {1080, 2340, 1}, {2340, 1080, 0},
                        {2340, 1080, 2}, {1080, 2400, 0.5f},   {1000, 1000, 1.375f}, {640, 480, 1.7f}};
    for (const auto& row : rows) {
        Screen(row.w, row.h);
        bloom().aspectRatio.Override(row.a);
        Tick();
        EXPECT_EQ(ChainSizes(), ExpectedChain(row.w, row.h, row.a)) << row.w << "x" << row.h << " a " << row.a;
    }
}

TEST_F(DetailBloomTest, TheWorkedSizesHoldInSinglePrecision) {
    Screen(2340, 1080);
    Tick();
    // Here x is scaled by 1170 / 540: 512 gives 1109.33, cut to 1109, and 8 gives 17.33, cut to
    // 17. Written out as literals, these sizes do not depend on ExpectedChain.
    EXPECT_EQ(ChainSizes(), (Sizes{{1170, 540},
                                   {1109, 512}, {554, 256}, {277, 128}, {138, 64}, {69, 32}, {34, 16}, {17, 8},
                                   {34, 16}, {69, 32}, {138, 64}, {277, 128}, {554, 256}, {1109, 512}}));
    Screen(1080, 2340);
    Tick();
    // In portrait the same formula narrows x by 540 / 1170: 512 gives 236 and 16 gives 7, while 8
    // gives 3.69, which is cut to 3 and raised to 4.
    EXPECT_EQ(ChainSizes(), (Sizes{{540, 1170},
                                   {236, 512}, {118, 256}, {59, 128}, {29, 64}, {14, 32}, {7, 16}, {4, 8},
                                   {7, 16}, {14, 32}, {29, 64}, {59, 128}, {118, 256}, {236, 512}}));
    Screen(2340, 1080);
    bloom().aspectRatio.Override(1.0001f);
    Tick();
    EXPECT_EQ(ChainSizes()[1], (Size{512, 236})) << "the shape jumps just above 1";
    bloom().aspectRatio.Override(2);
    Tick();
    // At 2 the y factor is exactly zero, so each height falls to the minimum; at 0 the same
    // happens to the widths. Indices 1 to 7 are the down targets.
    for (size_t i = 1; i < 8; ++i) EXPECT_EQ(ChainSizes()[i], (Size{kDownTable[i - 1], 4})) << i;
    bloom().aspectRatio.Override(0);
    Tick();
    for (size_t i = 1; i < 8; ++i) EXPECT_EQ(ChainSizes()[i], (Size{4, kDownTable[i - 1]})) << i;
}

TEST_F(DetailBloomTest, ASizeBelowFiveBecomesFourAndFiveStaysFive) {
    // A square screen makes the ratio of the halves 1, so the factors 0.625 and 0.375 are exact in
    // binary and rounding cannot disturb the boundary at 5.
    Screen(1000, 1000);
    bloom().aspectRatio.Override(1.375f);  // sy = 0.625 exactly: 8 -> 5, 16 -> 10
    Tick();
    EXPECT_EQ(ChainSizes()[7], (Size{8, 5}));
    EXPECT_EQ(ChainSizes()[6], (Size{16, 10}));
    bloom().aspectRatio.Override(1.625f);  // sy = 0.375: 8 -> 3 -> 4
    Tick();
    EXPECT_EQ(ChainSizes()[7], (Size{8, 4}));
}

TEST_F(DetailBloomTest, EveryStepReadsThePreviousTargetAndUpStepsBindTheDownLevelOfTheirSize) {
    Tick();
    const auto blits = BloomBlits();
    ASSERT_EQ(blits.size(), 14u);
    const int32_t mainTex = ShaderIds::Get("_MainTex"), bloomTex = ShaderIds::Get("_BloomTex");
    // The chain starts from the pass's colour attachment; after that each blit must read what the
    // one before it wrote.
    RenderTargetId previous = feature().PostPass()->ColorAttachment();
    for (size_t k = 0; k < blits.size(); ++k) {
        const auto& blit = std::get<BlitCmd>(blits[k]->command);
        EXPECT_EQ(blit.source, previous) << k;
        EXPECT_EQ(blit.material, feature().DetailBloomMat()) << k;
        // Shader pass 0 is the prefilter, 1 the seven down steps (k = 1 to 7) and 2 the six up
        // steps (k = 8 to 13).
        EXPECT_EQ(blit.pass, k == 0 ? 0 : (k < 8 ? 1 : 2)) << k;
        // The snapshot holds the globals as they stood at this command. _MainTex is bound again
        // for each step, so its value at the end of the frame would say nothing about the earlier
        // ones.
        const auto* bound = blits[k]->snapshot->globalValues.Get<RenderTargetId>(mainTex);
        ASSERT_NE(bound, nullptr);
        EXPECT_EQ(*bound, blit.source) << k;
        const std::string expectedName =
            k == 0 ? "_BloomPrefilter" : (k < 8 ? "_Down_" + std::to_string(kDownTable[k - 1]) : "_Up_" + std::to_string(kUpTable[k - 8]));
        EXPECT_EQ(blit.destination, RenderTargetId(ShaderIds::Get(expectedName))) << k;
        // An up step has two inputs. At k = 8 the source is _Down_8, _BloomTex is _Down_16 and the
        // result goes to _Up_16; at k = 13 they are _Up_256, _Down_512 and _Up_512.
        if (k >= 8) {
            const auto* level = blits[k]->snapshot->globalValues.Get<RenderTargetId>(bloomTex);
            ASSERT_NE(level, nullptr);
            EXPECT_EQ(*level, RenderTargetId(ShaderIds::Get("_Down_" + std::to_string(kUpTable[k - 8])))) << k;
        }
        previous = blit.destination;
    }
    // The final draw reads the last up target, still allocated; it goes only after the draw.
    const auto* finalBloom = FinalDraw()->snapshot->globalValues.Get<RenderTargetId>(bloomTex);
    ASSERT_NE(finalBloom, nullptr);
    // The last up step had _BloomTex bound to _Down_512, so it must be bound again to the finished
    // result before the final draw.
    EXPECT_EQ(*finalBloom, RenderTargetId(ShaderIds::Get("_Up_512")));
    EXPECT_EQ(StackBloom().LastReleaseRt(), ShaderIds::Get("_Up_512"));

    const auto targets = Rendered("Main").Commands<SetRenderTargetCmd>(Rendered("Main").PassIndex("CustomPostProcessPass"));
    // The pass may set more targets after the bloom, so this is a lower bound; the first 14 belong
    // to the chain.
    ASSERT_GE(targets.size(), 14u);
    for (size_t k = 0; k < 14; ++k) {
        // Each step overwrites its target, so the old contents need not be loaded, but the result
        // must be stored because a later step reads it.
        EXPECT_EQ(targets[k]->colorLoad, RenderBufferLoadAction::DontCare) << k;
        EXPECT_EQ(targets[k]->colorStore, RenderBufferStoreAction::Store) << k;
    }
    const auto begins = Rendered("Main").Commands<BeginSampleCmd>();
    const auto ends = Rendered("Main").Commands<EndSampleCmd>();
    ASSERT_EQ(begins.size(), 1u);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(begins[0]->nameId, ShaderIds::Get("DetailBloom"));
}

TEST_F(DetailBloomTest, ItWritesItsValuesOnTheBloomAndFinalMaterials) {
    bloom().threshold.Override(1.2f);
    bloom().saturation.Override(-0.5f);
    bloom().scale.Override(2);
    bloom().tint.Override(Color(1, 0.5f, 0.25f, 1));
    bloom().ClampVal.Override(20);
    bloom().ExposureRangeVal.Override(0.6f);
    Tick();
    const auto& m = *feature().DetailBloomMat();
    EXPECT_EQ(m.GetFloat("_Threshold"), 1.2f);
    EXPECT_EQ(m.GetFloat("_BloomSaturation"), -0.5f);
    EXPECT_EQ(m.GetFloat("_Scale"), 2.0f);
    EXPECT_EQ(m.GetColor("_Bloom_Color"), Color(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(m.GetVector("_UVTransform"), Vector4(1, 1, 0, 0));
    EXPECT_EQ(m.GetFloat("_RenderViewportScaleFactor"), 1.0f);
    EXPECT_EQ(m.GetFloat("_ClampVal"), 20.0f);
    // The same material is read again after the second Tick, so the feature must keep it from
    // frame to frame.
    const auto& f = *feature().CustomFinalMat();
    // The second component is the intensity of 1.5 set by the fixture.
    EXPECT_EQ(f.GetVector("_Bloom_Settings"), Vector4(0.5f, 1.5f, 0, 0));
    EXPECT_EQ(f.GetColor("_Bloom_Color"), Color(1, 0.5f, 0.25f, 1));
    EXPECT_FALSE(f.IsKeywordEnabled("_USE_EXPOSURE")) << "the range is not overridden";
    EXPECT_EQ(f.GetFloat("_Bloom_Exposure"), 8.0f) << "written all the same";
    EXPECT_EQ(f.GetFloat("_Bloom_Exposure_Val"), 0.6f);
    // Overriding the range does two things: it turns the keyword on and replaces the 8 written
    // before with 3.
    bloom().ExposureRange.Override(3);
    Tick();
    EXPECT_TRUE(f.IsKeywordEnabled("_USE_EXPOSURE"));
    EXPECT_EQ(f.GetFloat("_Bloom_Exposure"), 3.0f);
}

TEST_F(DetailBloomTest, TheChainUsesThePackedFormatUnlessRecordingOrMissingWhileThePrefilterKeepsTheTargets) {
    // Without HDR the camera target has an 8-bit format that differs from the packed float one, so
    // the prefilter's format can be told apart from the chain's.
    main.camera->SetAllowHDR(false);
    const GraphicsFormat own = GraphicsFormat::R8G8B8A8_SRGB;
    Tick();
    auto allocations = ChainAllocations();
    ASSERT_EQ(allocations.size(), 14u);
    EXPECT_EQ(allocations[0]->desc.graphicsFormat, own);
    for (size_t i = 1; i < 14; ++i) {
        EXPECT_EQ(allocations[i]->desc.graphicsFormat, GraphicsFormat::B10G11R11_UFloatPack32) << i;
        EXPECT_EQ(allocations[i]->desc.depthBufferBits, 0) << i;
        EXPECT_EQ(allocations[i]->filter, FilterMode::Bilinear) << i;
    }
    // This flag is static and read each frame, so it takes effect at the next Tick without
    // recreating the stack. It has to be reset by hand before the device part below.
    PostProcessPass::ScreenRecroding = true;
    Tick();
    allocations = ChainAllocations();
    EXPECT_EQ(allocations[0]->desc.graphicsFormat, own);
    EXPECT_EQ(allocations[1]->desc.graphicsFormat, ToGraphicsFormat(RenderTextureFormat::ARGB32));
    PostProcessPass::ScreenRecroding = false;

    // The device answer is read when a component is enabled, not per frame.
    runtime().Device().supportsRGB111110FloatRenderTexture = false;
    Tick();
    EXPECT_EQ(ChainAllocations()[1]->desc.graphicsFormat, GraphicsFormat::B10G11R11_UFloatPack32);
    // Recreating the stack enables its components again, and only then does the bloom see that the
    // packed format is missing and fall back to ARGB32.
    VolumeManager::Instance().DefaultStack().Recreate();
    Tick();
    EXPECT_EQ(ChainAllocations()[1]->desc.graphicsFormat, ToGraphicsFormat(RenderTextureFormat::ARGB32));
    EXPECT_EQ(ChainAllocations()[0]->desc.graphicsFormat, own);
}

TEST_F(DetailBloomTest, TheTextureCoordinateFlipFollowsTheDeviceAtEnable) {
    Tick();
    runtime().Device().uvStartsAtTop = true;
    Tick();
    EXPECT_EQ(StackBloom().UvTransform(), Vector4(1, 1, 0, 0)) << "cached at the stack's enable";
    VolumeManager::Instance().DefaultStack().Recreate();
    Tick();
    // Scale in the first two components, offset in the last two: v becomes 1 - v, so 0 maps to 1
    // and the image is flipped vertically.
    EXPECT_EQ(StackBloom().UvTransform(), Vector4(1, -1, 0, 1));
    EXPECT_EQ(feature().DetailBloomMat()->GetVector("_UVTransform"), Vector4(1, -1, 0, 1));
}

TEST_F(DetailBloomTest, ItIsActiveOnlyWithTheSwitchTheFlagAndAnIntensityAboveZero) {
    DetailBloom& b = StackBloom();
    // Sets the stack's component directly, so IsActive can be checked without running a frame.
    b.intensity.SetValue(0.1f);
    EXPECT_TRUE(b.IsActive());
    DetailBloom::GlobalEnable = false;
    EXPECT_FALSE(b.IsActive());
    DetailBloom::GlobalEnable = true;
    b.active = false;
    EXPECT_FALSE(b.IsActive());
    b.active = true;
    b.intensity.SetValue(-1);
    // The negative value is clamped to 0, and the test is strictly above zero, so the bloom is
    // off.
    EXPECT_EQ(b.intensity.Value(), 0.0f);
    EXPECT_FALSE(b.IsActive());
    EXPECT_FALSE(b.IsTileCompatible());

    // The fixture's override of 1.5 still stands, so it is the static switch that must keep the
    // pass from recording anything.
    DetailBloom::GlobalEnable = false;
    Tick();
    EXPECT_TRUE(PassCommands().empty()) << "nothing else is active";
}

TEST_F(DetailBloomTest, WithoutABloomMaterialNothingIsRecordedAndNothingIsLeftToRelease) {
    DetailBloom& b = StackBloom();
    b.intensity.SetValue(1);
    RenderingData rd;
    rd.cameraData.cameraTargetDescriptor = RenderTextureDescriptor(100, 100);
    auto cmd = CommandBuffer::Create();
    const auto finalMat = feature().CustomFinalMat();
    // A complete render first, so that a target is really waiting for release when the call
    // without a material follows.
    b.Render(feature().DetailBloomMat(), *cmd, rd, RenderTargetId::CameraTarget(), finalMat);
    EXPECT_EQ(b.LastReleaseRt(), ShaderIds::Get("_Up_512"));
    // Emptied so that the size checks below count only what the later calls record.
    cmd->Clear();
    b.Render(Ref<Material>(), *cmd, rd, RenderTargetId::CameraTarget(), finalMat);
    EXPECT_EQ(cmd->Size(), 0u);
    // -1 means nothing is waiting. If the id from the earlier render stayed, ReleaseLastRt would
    // release a target that this render never allocated.
    EXPECT_EQ(b.LastReleaseRt(), -1);
    b.ReleaseLastRt(*cmd);
    EXPECT_EQ(cmd->Size(), 0u);

    // Through the pass: the fogs still draw, with no bloom keyword.
    UseFeature(true, false);
    // The fog gives the pass a reason to draw, so a missing bloom keyword cannot be explained by
    // the pass having been skipped.
    deepFog().FogDensity.Override(1);
    Tick();
    ASSERT_NE(FinalDraw(), nullptr);
    EXPECT_EQ(FinalKeywords(), std::vector<std::string>{"_DEEP_FOG"});
}

TEST_F(DetailBloomTest, ADegenerateTargetGivesTheSmallestChainInsteadOfAnUndefinedSize) {
    // A one-pixel-high camera halves to 0 rows: the shape factor divides by zero.
    main.camera->SetViewportRect(Rect(0, 0, 1, 1.0f / 2400));
    Tick();
    // Only lower bounds are checked after this. ExpectedChain cannot serve here, because zero rows
    // give it an infinite factor and C++ does not define converting that to an integer.
    const Sizes sizes = ChainSizes();
    ASSERT_EQ(sizes.size(), 14u);
    // The prefilter keeps the plain halves, 1080 / 2 = 540 and 1 / 2 = 0, since the minimum of 4
    // applies only from the first down target on.
    EXPECT_EQ(sizes[0], (Size{540, 0}));
    for (size_t i = 1; i < 14; ++i) EXPECT_GE(sizes[i].w, 4) << i;
    for (size_t i = 1; i < 14; ++i) EXPECT_GE(sizes[i].h, 4) << i;
}

}  // namespace
