/*
 * Checks when bloom and depth of field run inside the post-processing pass and which format the
 * pass gives its temporary textures. The fixture sets up one camera and a volume whose profile
 * holds bloom. Tests change static switches, device answers or profile values, run a frame with
 * Tick and read the captured allocations through Temporaries, whose names and formats show what
 * ran.
 */
#include "engine/pipeline/PostProcessPass.h"

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/pipeline/Bloom.h"
#include "engine/pipeline/DepthOfField.h"
#include "engine/pipeline/PipelineNames.h"
#include "engine/pipeline/Volume.h"
#include "support/RenderTest.h"

namespace {

using namespace Engine;

class PostProcessPassTest : public Kovra::Testing::RenderTest {
protected:
    PostProcessPassTest() {
        asset().supportsHDR = false;  // 8-bit descriptor: the requested format is not the packed one
        rig = MakeCamera("Cam");
        rig.data->SetRenderPostProcessing(true);
        profile = VolumeProfile::Create("Profile");
        auto& bloom = profile->Add<Bloom>();
        bloom.intensity.Override(1.0f);
        auto volume = runtime().CreateObject("Volume")->Add<Volume>();
        volume->sharedProfile = profile;
    }
    // These switches are static and outlive the test. Both format tests end with recording on and
    // the depth of field test ends with its switch off, so later tests would inherit those values.
    ~PostProcessPassTest() override {
        PostProcessPass::ScreenRecroding = false;
        Bloom::GlobalEnable = true;
        DepthOfField::GlobalEnable = true;
    }

    // Formats of the temporaries the post-processing pass took, by name.
    std::vector<std::pair<std::string, GraphicsFormat>> Temporaries(const char* passType = "PostProcessPass") {
        const auto& cam = Rendered("Cam");
        std::vector<std::pair<std::string, GraphicsFormat>> out;
        // Allocation order is kept; the depth of field test relies on it when it looks at the
        // first entry.
        for (const auto* c : cam.Commands<GetTemporaryCmd>(cam.PassIndex(passType)))
            out.emplace_back(ShaderIds::Name(c->nameId), c->desc.graphicsFormat);
        return out;
    }

    CameraRig rig;
    Ref<VolumeProfile> profile;
};

TEST_F(PostProcessPassTest, TemporariesGetThePackedFormatUnlessRecordingOrUnsupported) {
    struct Row {
        bool recording;
        bool supported;
        GraphicsFormat expected;
    };
    // The packed format needs recording off and device support together. The other three rows keep
    // the camera descriptor's 8-bit format.
    const Row rows[] = {
        {false, true, GraphicsFormat::B10G11R11_UFloatPack32},
        {true, true, GraphicsFormat::R8G8B8A8_SRGB},
        {false, false, GraphicsFormat::R8G8B8A8_SRGB},
        {true, false, GraphicsFormat::R8G8B8A8_SRGB},
    };
    for (const auto& row : rows) {
        runtime().Device().supportsRGB111110FloatRenderTexture = row.supported;
        UseRenderer({});  // pass constructors read the device
        PostProcessPass::ScreenRecroding = row.recording;
        Tick();
        const auto temps = Temporaries();
        // Also keeps the loop below from passing on an empty list.
        ASSERT_EQ(temps.size(), 3u) << "the bloom chain";
        for (const auto& [name, format] : temps)
            EXPECT_EQ(format, row.expected) << name << " recording " << row.recording << " supported " << row.supported;
    }
}

TEST_F(PostProcessPassTest, TheDestinationThePassMakesForItselfFollowsTheSameRule) {
    // With this mode a final post-processing pass follows, and the main pass allocates a texture
    // of its own to hand its result on.
    rig.data->antialiasing = AntialiasingMode::FastApproximate;
    // No new renderer is made between the rounds: the recording switch is read while rendering,
    // unlike the device answer, which is read by the pass constructors.
    for (bool recording : {false, true}) {
        PostProcessPass::ScreenRecroding = recording;
        Tick();
        // Stays None if the texture was not allocated, which fails the comparison in both rounds.
        GraphicsFormat own = GraphicsFormat::None;
        for (const auto& [name, format] : Temporaries())
            if (name == "_AfterPostProcessTexture") own = format;
        EXPECT_EQ(own, recording ? GraphicsFormat::R8G8B8A8_SRGB : GraphicsFormat::B10G11R11_UFloatPack32);
        EXPECT_TRUE(Rendered("Cam").HasPass("FinalPostProcessPass"));
    }
}

TEST_F(PostProcessPassTest, EveryPassConstructorRewritesTheSharedDeviceAnswer) {
    UseRenderer({});
    auto first = asset().renderers.front();
    runtime().Device().supportsRGB111110FloatRenderTexture = false;
    // The device answer is shared by all instances and written by the constructor, so merely
    // constructing this pass, which is never enqueued, changes the format the existing renderer
    // uses. The renderer has to be made before support is withdrawn, or the change would prove
    // nothing.
    PostProcessPass later(RenderPassEvent::BeforeRenderingPostProcessing, {}, {}, {});
    Tick();  // the first renderer's pass now sees the later answer too
    for (const auto& [name, format] : Temporaries()) EXPECT_EQ(format, GraphicsFormat::R8G8B8A8_SRGB) << name;
}

TEST_F(PostProcessPassTest, BloomRunsOnlyWhileItsSwitchIsOnAndItsIntensityIsAboveZero) {
    struct Row {
        bool globalEnable;
        float intensity;
        bool runs;
    };
    // The first row meets both conditions and the other two each break one of them.
    const Row rows[] = {{true, 1.0f, true}, {false, 1.0f, false}, {true, 0.0f, false}};
    for (const auto& row : rows) {
        Bloom::GlobalEnable = row.globalEnable;
        profile->TryGet<Bloom>()->intensity.Override(row.intensity);
        Tick();
        EXPECT_EQ(!Temporaries().empty(), row.runs) << "switch " << row.globalEnable << " intensity " << row.intensity;
        // Turning bloom off removes its work and its temporaries, but the pass itself stays.
        EXPECT_TRUE(Rendered("Cam").HasPass("PostProcessPass"));
    }
}

TEST_F(PostProcessPassTest, DepthOfFieldRunsOnlyWhileItsSwitchIsOn) {
    // Bloom allocates temporaries too, so it is silenced to leave depth of field as the one effect
    // under test.
    profile->TryGet<Bloom>()->intensity.Override(0.0f);
    profile->Add<DepthOfField>().mode.Override(DepthOfFieldMode::Gaussian);
    for (bool on : {true, false}) {
        DepthOfField::GlobalEnable = on;
        Tick();
        const auto temps = Temporaries();
        // With the switch off the list may be empty, and front on an empty vector is undefined, so
        // emptiness is tested first.
        const bool dof = !temps.empty() && temps.front().first == "_PipelineDepthOfFieldTemp";
        EXPECT_EQ(dof, on);
    }
}

}  // namespace
