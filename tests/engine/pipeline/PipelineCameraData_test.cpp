/*
 * Checks how a camera's own flags, the asset's settings and a static master switch decide which
 * copy and post-processing passes the camera gets. Each test builds cameras with MakeCamera, runs
 * a frame with Tick, then finds a camera by name with Rendered. It compares the passes captured
 * for that camera with the values in its rendering data, so a decision and its effect are checked
 * together.
 */
#include "engine/pipeline/PipelineCameraData.h"

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/pipeline/RendererFeature.h"
#include "support/RenderTest.h"

namespace {

using namespace Engine;

class PipelineCameraDataTest : public Kovra::Testing::RenderTest {
protected:
    // The switch is static and outlives the test. The master switch test ends with it false, which
    // would turn post-processing off for later tests in the same process.
    ~PipelineCameraDataTest() override { PipelineCameraData::GlobalPPEnable = true; }
};

enum class Kind { BaseWithData, OverlayWithData, SceneView, NoData };
const char* Name(Kind k) {
    switch (k) {
        case Kind::BaseWithData: return "base with data";
        case Kind::OverlayWithData: return "overlay with data";
        case Kind::SceneView: return "scene view";
        case Kind::NoData: return "no data";
    }
    return "?";
}

TEST_F(PipelineCameraDataTest, TextureFlagsAloneDecideForCamerasWithDataAndTheAssetForTheOthers) {
    struct Row {
        Kind kind;
        bool flag;
        bool assetSetting;
        bool depth;
        bool color;
    };
    // In the base, overlay and no-data rows the flag and the asset setting oppose each other, so
    // the result shows which one decided: an overlay with flag true and asset false gets both
    // copies. In the scene view rows they are equal; depth is expected even with both off, while
    // color follows them.
    const Row rows[] = {
        {Kind::BaseWithData, true, false, true, true},     {Kind::BaseWithData, false, true, false, false},
        {Kind::OverlayWithData, true, false, true, true},  {Kind::OverlayWithData, false, true, false, false},
        {Kind::SceneView, false, false, true, false},      {Kind::SceneView, true, true, true, true},
        {Kind::NoData, false, true, true, true},           {Kind::NoData, true, false, false, false},
    };
    for (const auto& row : rows) {
        asset().supportsCameraDepthTexture = row.assetSetting;
        asset().supportsCameraOpaqueTexture = row.assetSetting;
        std::vector<Ref<SceneObject>> made;
        std::string observed = "Probe";
        if (row.kind == Kind::OverlayWithData) {
            // The camera under test is named Probe in both branches, so the checks after Tick find
            // it whatever the kind. Here it is drawn through the stack of a separate base.
            auto base = MakeCamera("Base");
            auto over = MakeCamera("Probe");
            over.data->SetRenderType(CameraRenderType::Overlay);
            over.data->showDepthTextrue = row.flag;
            over.data->showColorTextrue = row.flag;
            base.data->CameraStack()->push_back(over.camera);
            made = {base.object, over.object};
        } else {
            auto rig = MakeCamera("Probe", "Untagged", row.kind != Kind::NoData);
            // Without camera data there is nowhere to store the flag, so in a NoData row it only
            // shows up in the failure message.
            if (rig.data) {
                rig.data->showDepthTextrue = row.flag;
                rig.data->showColorTextrue = row.flag;
            }
            if (row.kind == Kind::SceneView) rig.camera->SetCameraType(CameraType::SceneView);
            made = {rig.object};
        }
        Tick();
        const auto& cam = Rendered(observed);
        EXPECT_EQ(cam.HasPass("DepthCopyPass"), row.depth) << Name(row.kind) << " flag " << row.flag << " asset " << row.assetSetting;
        EXPECT_EQ(cam.HasPass("ColorCopyPass"), row.color) << Name(row.kind) << " flag " << row.flag << " asset " << row.assetSetting;
        EXPECT_EQ(DataOf(cam).requiresDepthTexture, row.depth);
        EXPECT_EQ(DataOf(cam).requiresOpaqueTexture, row.color);
        // The base keeps its default flags, so this shows that an overlay's depth request does not
        // spread to the base of its stack.
        if (row.kind == Kind::OverlayWithData) {
            EXPECT_FALSE(Rendered("Base").HasPass("DepthCopyPass"));
        }
        // The rows share one runtime. Without this the next frame would hold several cameras named
        // Probe and the lookup by name would be ambiguous.
        for (auto& o : made) runtime().DestroyNow(o);
    }
}

TEST_F(PipelineCameraDataTest, RequirementSettersStoreOptionsThatNoRenderingReads) {
    auto rig = MakeCamera("Cam");
    rig.data->SetRequiresDepthTexture(true);
    rig.data->SetRequiresColorTexture(true);
    // The setter moves only the option field to On; the query with the similar name stays false
    // and no copy pass appears. The fields that do add the passes are the ones used in the table
    // test above.
    EXPECT_EQ(rig.data->requiresDepthOption, CameraOverrideOption::On);
    EXPECT_FALSE(rig.data->requiresDepthTexture());
    EXPECT_FALSE(rig.data->requiresColorTexture());
    Tick();
    EXPECT_FALSE(Rendered("Cam").HasPass("DepthCopyPass"));
}

// Asks for the depth texture for its post-processing, as a custom post-processing feature does.
class DepthForPostFeature : public RendererFeature {
public:
    void Create() override {}
    // Enqueues no pass of its own: setting this field while passes are being gathered is enough
    // for the renderer to add its depth copy.
    void AddRenderPasses(PipelineRenderer&, RenderingData& rd) override {
        rd.cameraData.postProcessingRequiresDepthTexture = true;
    }
};

TEST_F(PipelineCameraDataTest, APostProcessingDepthRequestAddsTheDepthCopyOnItsOwn) {
    PipelineRendererData data;
    data.features = {std::make_shared<DepthForPostFeature>()};
    UseRenderer(std::move(data));
    MakeCamera("Cam");
    Tick();
    EXPECT_TRUE(Rendered("Cam").HasPass("DepthCopyPass"));
    // Depth and color are decided separately, so a depth request does not bring the color copy
    // with it.
    EXPECT_FALSE(Rendered("Cam").HasPass("ColorCopyPass"));
}

TEST_F(PipelineCameraDataTest, ClearingTheMasterSwitchTurnsPostProcessingOffForEveryCameraWithData) {
    auto on = MakeCamera("On");
    on.data->SetRenderPostProcessing(true);
    auto off = MakeCamera("Off");
    off.data->SetRenderPostProcessing(false);
    // Going off, on and off again with the same cameras shows that the switch is read anew for
    // each frame.
    for (bool master : {false, true, false}) {
        PipelineCameraData::GlobalPPEnable = master;
        // The getter combines the camera's stored setting with the switch. The stored setting
        // survives a round with the switch off, so the second round answers true without another
        // setter call.
        EXPECT_EQ(on.data->renderPostProcessing(), master);
        Tick();
        EXPECT_EQ(Rendered("On").HasPass("PostProcessPass"), master) << "master " << master;
        EXPECT_EQ(DataOf(Rendered("On")).postProcessEnabled, master);
        EXPECT_FALSE(Rendered("Off").HasPass("PostProcessPass"));
    }
}

TEST_F(PipelineCameraDataTest, TheMasterSwitchAlsoDecidesWhetherAStackHasPostProcessing) {
    auto base = MakeCamera("Base");
    auto over = MakeCamera("Over");
    over.data->SetRenderType(CameraRenderType::Overlay);
    // Only the overlay turns post-processing on, so the stack-wide answer checked below comes from
    // an overlay and not from the base.
    over.data->SetRenderPostProcessing(true);
    base.data->CameraStack()->push_back(over.camera);
    PipelineCameraData::GlobalPPEnable = false;
    Tick();
    EXPECT_FALSE(pipeline().LastRenderingData().postProcessingEnabled);
    PipelineCameraData::GlobalPPEnable = true;
    Tick();
    EXPECT_TRUE(pipeline().LastRenderingData().postProcessingEnabled);
    EXPECT_TRUE(Rendered("Over").HasPass("PostProcessPass"));
}

}  // namespace
