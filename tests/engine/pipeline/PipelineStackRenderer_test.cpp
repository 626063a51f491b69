/*
 * Renders camera stacks described by short layout strings and compares colour-space blits,
 * post-processing, shader globals and screenshots with a small model. BuildStack makes the
 * cameras, Tick renders them, and the helpers read the captured commands along with the snapshot
 * of global state each command saw. The table test does this for several layouts with gamma UI on
 * or off, while a separate test calls IsNextUICamera directly on hand-made lists.
 */
#include "engine/pipeline/PipelineStackRenderer.h"

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/pipeline/CustomScreenshotUtil.h"
#include "engine/pipeline/PipelineNames.h"
#include "support/RenderTest.h"

namespace {

using namespace Engine;

class PipelineStackRendererTest : public Kovra::Testing::RenderTest {
protected:
    // Base plus overlays from a layout like "SUSU": S a scene camera, U one tagged "UICamera".
    std::vector<CameraRig> BuildStack(const std::string& layout, bool shotInUI, bool postProcessing = false) {
        std::vector<CameraRig> rigs;
        for (size_t i = 0; i < layout.size(); ++i) {
            // The name carries the position, C0, C1 and so on, which the table test uses to check
            // the drawing order. Any letter other than U gives a scene camera.
            auto rig = MakeCamera("C" + std::to_string(i), layout[i] == 'U' ? "UICamera" : "Untagged");
            rig.data->SetRenderPostProcessing(postProcessing);
            // The first camera stays a base and the others join its stack in layout order, so SUU
            // gives C0 with C1 and C2 stacked on it.
            if (i > 0) {
                rig.data->SetRenderType(CameraRenderType::Overlay);
                rigs[0].data->CameraStack()->push_back(rig.camera);
            }
            rigs.push_back(rig);
        }
        // ShotInUI is set on the base alone. This reads the first rig, so the layout must hold at
        // least one camera.
        rigs[0].data->ShotInUI = shotInUI;
        return rigs;
    }
    enum class Conversion { None, Line2Gamma, Gamma2Line };
    // The colour-space blit a camera ended with, read from the keywords its blit saw.
    Conversion ConversionOf(const CapturedCamera& cam) {
        const int32_t pass = cam.PassIndex("BlitPass");
        // A negative index means the camera has no such pass, which counts as no conversion.
        if (pass < 0) return Conversion::None;
        const auto blits = cam.Entries<BlitCmd>(pass);
        if (blits.size() != 1) return Conversion::None;
        // The snapshot is needed because the live keywords are off again by the end of the frame,
        // as the table test checks at its end.
        const auto& kw = blits[0]->snapshot->globalKeywords;
        const bool l2g = std::find(kw.begin(), kw.end(), "_LINEAR_TO_SRGB_CONVERSION") != kw.end();
        const bool g2l = std::find(kw.begin(), kw.end(), "_SRGB_TO_LINEAR_CONVERSION") != kw.end();
        if (l2g && !g2l) return Conversion::Line2Gamma;
        if (g2l && !l2g) return Conversion::Gamma2Line;
        // Reached when both keywords or neither were on. Neither state names a direction, so the
        // test fails here even where None was the expected answer.
        ADD_FAILURE() << "a colour-space blit with keywords l2g=" << l2g << " g2l=" << g2l;
        return Conversion::None;
    }
    // Whether the final blit converted gamma back to linear (isLine false).
    std::optional<bool> FinalBlitConverts(const CapturedCamera& cam) {
        const int32_t pass = cam.PassIndex("FinalBlitPass");
        // An empty optional keeps a camera without a final blit apart from one whose final blit
        // did not convert, so comparing with false still fails when the pass is absent.
        if (pass < 0) return std::nullopt;
        const auto blits = cam.Entries<BlitCmd>(pass);
        // The bounds-checked at throws if the pass recorded no blit, which fails the test instead
        // of reading past the end.
        const auto& kw = blits.at(0)->snapshot->globalKeywords;
        return std::find(kw.begin(), kw.end(), "_SRGB_TO_LINEAR_CONVERSION") != kw.end();
    }
    static float IsInUICameraAt(const CapturedCommand& entry) {
        const float* v = entry.snapshot->globalValues.Get<float>(ShaderPropertyId::isInUICamera);
        // The value -1 stands for a global that was not set, and matches neither the 0 nor the 1
        // that the table test expects.
        return v ? *v : -1.0f;
    }
};

TEST_F(PipelineStackRendererTest, IsNextUICameraLooksAtTheFirstActiveEnabledCameraFromTheIndex) {
    auto ui = MakeCamera("UI", "UICamera");
    auto ui2 = MakeCamera("UI2", "UICamera");
    auto scene = MakeCamera("Scene");
    auto gone = MakeCamera("Gone", "UICamera");
    // The reference outlives its object, so the lists can hold an entry for a destroyed camera as
    // well as an empty reference.
    runtime().DestroyNow(gone.object);
    auto inactive = MakeCamera("Inactive", "UICamera");
    inactive.object->SetActive(false);
    auto disabled = MakeCamera("Disabled", "UICamera");
    disabled.camera->SetEnabled(false);
    using List = std::vector<Ref<Camera>>;
    struct Row {
        const char* what;
        List list;
        int32_t index;
        bool expected;
    };
    // Skipped entries do not answer for themselves: an inactive UI camera followed by a scene
    // camera gives false because the scene camera is the first one that counts.
    const Row rows[] = {
        {"empty list", {}, 0, false},
        {"index equal to the count", {ui.camera}, 1, false},
        {"next active camera untagged", {ui.camera, scene.camera}, 1, false},
        {"inactive UI camera then an active scene camera", {inactive.camera, scene.camera}, 0, false},
        {"disabled UI camera then an active scene camera", {disabled.camera, scene.camera}, 0, false},
        {"missing entries are skipped", {Ref<Camera>(), gone.camera, ui.camera}, 0, true},
        {"first active camera is a UI camera", {scene.camera, ui2.camera}, 1, true},
        {"only skipped cameras", {inactive.camera, disabled.camera}, 0, false},
    };
    for (const auto& row : rows) EXPECT_EQ(PipelineStackRenderer::IsNextUICamera(&row.list, row.index), row.expected) << row.what;
    // A null list is accepted and answers false, just as an empty one does.
    EXPECT_FALSE(PipelineStackRenderer::IsNextUICamera(nullptr, 0));
}

// One row of the table: shotInUI goes to the base camera, uiInGamma to the asset.
struct StackCase {
    std::string layout;
    bool shotInUI;
    bool uiInGamma;
};

// googletest finds this by argument-dependent lookup and uses it to print the parameter when a
// case fails; without it the struct would be shown as raw bytes.
void PrintTo(const StackCase& c, std::ostream* os) {
    *os << c.layout << (c.shotInUI ? " ShotInUI" : "") << (c.uiInGamma ? " gamma UI on" : " gamma UI off");
}

// googletest needs these names to be unique and free of spaces. The case SUU with both booleans
// true becomes SUU_ShotInUI_On.
std::string CaseName(const testing::TestParamInfo<StackCase>& info) {
    return info.param.layout + (info.param.shotInUI ? "_ShotInUI" : "") + (info.param.uiInGamma ? "_On" : "_Off");
}

class StackTableTest : public PipelineStackRendererTest, public testing::WithParamInterface<StackCase> {};

// Expectations come from a small model of the stack walked camera by camera: the target
// changes colour space exactly where the next camera's kind differs, the last UI camera's
// image goes back to linear in the final blit, and the screenshot keeps the scene image
// only when the base has no ShotInUI and a scene camera was drawn before the overlay that ends.
TEST_P(StackTableTest, ConversionsFlagsPostProcessingAndScreenshotsFollowTheModel) {
    const auto& p = GetParam();
    asset().SetUseUILineToSRGB(p.uiInGamma);
    // Every camera asks for post-processing, so where the pass is absent below, the stack's rules
    // removed it.
    BuildStack(p.layout, p.shotInUI, true);
    Tick();
    const size_t n = p.layout.size();
    // Asserted rather than expected, because the loop indexes the captured cameras up to n.
    ASSERT_EQ(capture().Cameras().size(), n);
    bool anySceneConversion = false;
    for (size_t i = 0; i < n; ++i) {
        const auto& cam = capture().Cameras()[i];
        const bool ui = p.layout[i] == 'U';
        const bool last = i + 1 == n;
        EXPECT_EQ(cam.cameraName, "C" + std::to_string(i));
        const auto& data = DataOf(cam);
        EXPECT_EQ(data.isUICamera, ui);
        EXPECT_EQ(data.nextIsUICamera, !last && p.layout[i + 1] == 'U') << "camera " << i;

        // With gamma UI on, SUSU converts to gamma after C0, back to linear after C1 and to gamma
        // again after C2; C3 is last and leaves its conversion to the final blit. In SUU only C0
        // converts, since C1 is followed by its own kind.
        Conversion expected = Conversion::None;
        if (p.uiInGamma && !last && !ui && p.layout[i + 1] == 'U') expected = Conversion::Line2Gamma;
        if (p.uiInGamma && !last && ui && p.layout[i + 1] == 'S') expected = Conversion::Gamma2Line;
        EXPECT_EQ(ConversionOf(cam), expected) << "camera " << i;
        // Only the step from scene to UI is recorded, since the scene screenshot depends on that
        // one. US converts the other way and leaves this false.
        anySceneConversion = anySceneConversion || expected == Conversion::Line2Gamma;

        if (last) {
            EXPECT_EQ(FinalBlitConverts(cam), std::optional<bool>(p.uiInGamma && ui)) << "final blit";
            // A UI camera that ends the stack in gamma loses its post-processing although it asked
            // for it; UI cameras earlier in the stack keep theirs, as the other branch checks.
            EXPECT_EQ(cam.HasPass("PostProcessPass"), !(p.uiInGamma && ui)) << "last camera's post-processing";
        } else {
            EXPECT_FALSE(cam.HasPass("FinalBlitPass"));
            EXPECT_TRUE(cam.HasPass("PostProcessPass")) << "camera " << i;
        }
        // Checks the value each draw list saw. It is 1 only in the transparent pass of a UI camera
        // with gamma UI on, so it has to be back at 0 before another pass or camera draws.
        for (size_t k = 0; k < cam.passes.size(); ++k) {
            const bool transparent = cam.passes[k].profilingName == "Draw Transparent Objects";
            for (const auto* e : cam.Entries<DrawListCmd>(static_cast<int32_t>(k)))
                EXPECT_EQ(IsInUICameraAt(*e), transparent && ui && p.uiInGamma ? 1.0f : 0.0f)
                    << "camera " << i << " pass " << cam.passes[k].profilingName;
        }
    }

    // True for a stack of two or more cameras with a scene camera at any position, so US counts
    // although its scene camera comes last. S alone and UU do not.
    const bool sceneBeforeLastOverlay = n > 1 && p.layout.find('S') != std::string::npos;
    const bool keepsSceneImage = !p.shotInUI && sceneBeforeLastOverlay;
    const auto& globals = graphics().Globals();
    const auto* shot = globals.Values().Get<RenderTargetId>(ShaderIds::Get(CustomScreenshotUtil::ScreenshotTex));
    const auto* sceneShot = globals.Values().Get<RenderTargetId>(ShaderIds::Get(CustomScreenshotUtil::ScreenshotSceneTex));
    const bool keyword = Shader::IsKeywordEnabled(CustomScreenshotUtil::UseScreenshotSceneTex);
    EXPECT_EQ(sceneShot != nullptr, anySceneConversion);
    // For SUU with gamma UI on and ShotInUI off, the general screenshot stays unset, the scene
    // texture is set by C0's conversion and the keyword is on. With ShotInUI on, the scene texture
    // is still set, but the screenshot is the final blit's source and the keyword is off.
    if (keepsSceneImage) {
        EXPECT_EQ(shot, nullptr);
        EXPECT_EQ(keyword, anySceneConversion);
    } else {
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(*shot, renderer().FinalBlit().Source());
        EXPECT_FALSE(keyword);
    }
    // Keywords are global state, so one left on would carry over into later blits.
    EXPECT_FALSE(Shader::IsKeywordEnabled(ShaderKeywordStrings::SRGBToLinearConversion));
    EXPECT_FALSE(Shader::IsKeywordEnabled(ShaderKeywordStrings::LinearToSRGBConversion));
}

// S, SUU and US run with gamma UI on and off under the same ShotInUI, which isolates that switch.
// SUU with gamma on runs with both ShotInUI values, which isolates the screenshot choice.
INSTANTIATE_TEST_SUITE_P(Stacks, StackTableTest,
                         testing::Values(StackCase{"S", false, true}, StackCase{"SUU", false, true},
                                         StackCase{"SUU", true, true}, StackCase{"SUSU", false, true},
                                         StackCase{"US", false, true}, StackCase{"SU", true, true},
                                         StackCase{"UU", false, true}, StackCase{"S", false, false},
                                         StackCase{"SUU", false, false}, StackCase{"SUSU", true, false},
                                         StackCase{"US", false, false}),
                         CaseName);

}  // namespace
