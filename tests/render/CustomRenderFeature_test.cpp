/*
 * Checks CustomRenderFeature, which keeps a static list of shown passes with one layer per pass
 * and enqueues them for each camera after a built-in draw pass of its own. A shown pass runs when
 * the camera is a scene view, has all layers in its culling mask, or has the bit of the pass's
 * layer; an ISetupAble pass can then still refuse. ProbePass and PickyPass do no drawing and serve
 * to be found in the capture by profiling name. The list survives both frames and scene loads, so
 * the fixture shuts the feature down after each test.
 */
#include "render/CustomRenderFeature.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/SceneObject.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderContext.h"
#include "support/RenderTest.h"

namespace {

using namespace Engine;
using Package::RenderExtension::CustomRenderFeature;
using Package::RenderExtension::ISetupAble;

// A pass that only shows up in the capture, under its profiling name.
class ProbePass : public RenderPass {
public:
    ProbePass(std::string name, RenderPassEvent evt) {
        SetProfilingName(std::move(name));
        renderPassEvent = evt;
    }
    void Execute(RenderContext&, RenderingData&) override {}
};

// Agrees for every camera but the one named `refuse`, and logs the cameras it was asked about.
class PickyPass : public RenderPass, public ISetupAble {
public:
    explicit PickyPass(std::string refuse) : refuse_(std::move(refuse)) { SetProfilingName("Picky"); }
    bool Setup(RenderingData& rd) override {
        // Logged before the answer is given, so a refused camera appears in the list too.
        asked.push_back(rd.cameraData.camera->Owner().Name());
        return asked.back() != refuse_;
    }
    void Execute(RenderContext&, RenderingData&) override {}
    std::vector<std::string> asked;

private:
    std::string refuse_;
};

class CustomRenderFeatureTest : public Kovra::Testing::RenderTest {
protected:
    CustomRenderFeatureTest() {
        feature = std::make_shared<CustomRenderFeature>();
        PipelineRendererData data;
        data.features = {feature};
        UseRenderer(std::move(data));
    }
    ~CustomRenderFeatureTest() override { CustomRenderFeature::ShutDown(); }

    static std::vector<std::string> ProfilingNames(const CapturedCamera& c) {
        std::vector<std::string> out;
        for (const auto& p : c.passes) out.push_back(p.profilingName);
        return out;
    }
    static bool Runs(const CapturedCamera& c, const std::string& profilingName) {
        for (const auto& p : c.passes)
            if (p.profilingName == profilingName) return true;
        return false;
    }

    std::shared_ptr<CustomRenderFeature> feature;
};

// Layers are reduced to five bits: 37 tests bit 37 - 32 = 5, and -1 tests bit 31.
TEST_F(CustomRenderFeatureTest, ShownPassRunsForSceneViewAllLayersOrItsLayerBitModulo32) {
    enum class Kind { SceneView, Game };
    struct Row {
        Kind kind;
        int32_t mask;
        int32_t layer;
        bool runs;
    };
    const int32_t bit5 = 1 << 5;
    // The 32-bit value with just the top bit set, written this way because 1 << 31 does not fit in
    // a signed int.
    const int32_t bit31 = INT32_MIN;
    // Mask 0 shows that a scene view skips the layer test altogether. The mask ~bit5 & ~bit31 has
    // 30 bits set but is not -1, so it must not count as all layers, and layers 5, 37 and -1 all
    // fail on it.
    const Row rows[] = {
        {Kind::SceneView, 0, 5, true},   {Kind::SceneView, 0, 37, true},  {Kind::SceneView, 0, -1, true},
        {Kind::Game, -1, 5, true},       {Kind::Game, -1, 37, true},      {Kind::Game, -1, -1, true},
        {Kind::Game, bit5, 5, true},     {Kind::Game, bit5, 37, true},    {Kind::Game, bit5, -1, false},
        {Kind::Game, ~bit5 & ~bit31, 5, false}, {Kind::Game, ~bit5 & ~bit31, 37, false},
        {Kind::Game, ~bit5 & ~bit31, -1, false}, {Kind::Game, bit31, -1, true}, {Kind::Game, bit31, 5, false},
    };
    auto rig = MakeCamera("Cam");
    for (const auto& row : rows) {
        rig.camera->SetCameraType(row.kind == Kind::SceneView ? CameraType::SceneView : CameraType::Game);
        rig.camera->SetCullingMask(row.mask);
        // A new pass per row, hidden again at the end, so that no row sees a pass or layer left by
        // an earlier one.
        auto pass = std::make_shared<ProbePass>("Probe", RenderPassEvent::AfterRenderingOpaques);
        CustomRenderFeature::Show(pass, row.layer);
        Tick();
        EXPECT_EQ(Runs(Rendered("Cam"), "Probe"), row.runs)
            << "scene view " << (row.kind == Kind::SceneView) << ", mask " << row.mask << ", layer " << row.layer;
        CustomRenderFeature::Hide(pass);
    }
}

TEST_F(CustomRenderFeatureTest, SetupIsAskedOnlyWhereTheLayerTestPassesAndRefusesForOneCameraOnly) {
    auto a = MakeCamera("A");
    a.camera->SetCullingMask(1 << 3);
    auto b = MakeCamera("B");
    b.camera->SetCullingMask(1 << 4);
    auto c = MakeCamera("C");
    c.camera->SetCullingMask(-1);
    // A passes the layer test through bit 3 but is refused by Setup. B has bit 4 and is not even
    // asked. C has all layers and agrees, so a refusal for A does not stop the pass for later
    // cameras.
    auto picky = std::make_shared<PickyPass>("A");
    CustomRenderFeature::Show(picky, 3);
    Tick();
    EXPECT_EQ(picky->asked, (std::vector<std::string>{"A", "C"}));
    EXPECT_FALSE(Runs(Rendered("A"), "Picky"));
    EXPECT_FALSE(Runs(Rendered("B"), "Picky"));
    EXPECT_TRUE(Runs(Rendered("C"), "Picky"));
}

TEST_F(CustomRenderFeatureTest, BuiltInPassIsEnqueuedFirstForEveryCameraAndDrawsQueues4501To5000) {
    MakeCamera("First");
    auto second = MakeCamera("Second");
    // An empty mask fails the layer test for any shown pass, yet the built-in pass is still
    // expected on this camera.
    second.camera->SetCullingMask(0);
    // The four queues sit on both sides of each limit: 4500 and 5001 must be left out, 4501 and
    // 5000 drawn. The 5000 shader also uses a different pass name, "Custom9", which must not
    // exclude it.
    auto shader4500 = MakeShader("Q4500", {"PipelineForward"}, 4500);
    auto shader4501 = MakeShader("Q4501", {"PipelineForward"}, 4501);
    auto shader5000 = MakeShader("Q5000", {"Custom9"}, 5000);
    auto shader5001 = MakeShader("Q5001", {"PipelineForward"}, 5001);
    auto r4500 = MakeRenderer("R4500", 0, {Material::Create(shader4500)});
    auto r4501 = MakeRenderer("R4501", 0, {Material::Create(shader4501)});
    auto r5000 = MakeRenderer("R5000", 0, {Material::Create(shader5000)});
    auto r5001 = MakeRenderer("R5001", 0, {Material::Create(shader5001)});
    auto shown = std::make_shared<ProbePass>("Shown", RenderPassEvent::BeforeRenderingOpaques);
    CustomRenderFeature::Show(shown, 0);
    Tick();
    for (const char* name : {"First", "Second"}) {
        const auto& cam = Rendered(name);
        ASSERT_TRUE(Runs(cam, "After Render Transparent")) << name;
        for (const auto& p : cam.passes)
            if (p.profilingName == "After Render Transparent") {
                // Enqueued ahead of "Shown", although its event makes it run later; the enqueue
                // index and the position in the frame are separate things.
                EXPECT_EQ(p.enqueueIndex, 0) << name;
                EXPECT_EQ(p.event, 501);
                EXPECT_EQ(p.typeName, "DrawObjectsPass");
            }
    }
    const auto& cam = Rendered("First");
    // Becomes the position of the built-in pass in the captured list, which Commands and Entries
    // need. The ASSERT in the loop above guarantees that it is found.
    int32_t builtIn = -1;
    for (size_t i = 0; i < cam.passes.size(); ++i)
        if (cam.passes[i].profilingName == "After Render Transparent") builtIn = static_cast<int32_t>(i);
    const auto lists = cam.Commands<DrawListCmd>(builtIn);
    ASSERT_EQ(lists.size(), 1u);
    std::vector<ObjectId> drawn;
    for (const auto& item : lists[0]->items) drawn.push_back(item.renderer->Id());
    // The lower queue comes first.
    EXPECT_EQ(drawn, (std::vector<ObjectId>{r4501->Id(), r5000->Id()}));
    // "_IsInUICamera" is written as 0 before the draw.
    const auto entries = cam.Entries<DrawListCmd>(builtIn);
    // Reads the globals captured together with the draw, so a write made after it could not
    // satisfy this check.
    EXPECT_EQ(*entries[0]->snapshot->globalValues.Get<float>(ShaderIds::Get("_IsInUICamera")), 0.0f);
    EXPECT_FALSE(Runs(Rendered("Second"), "Shown"));
}

TEST_F(CustomRenderFeatureTest, BuiltInPassRunsWithNothingShown) {
    MakeCamera("Only");
    Tick();
    EXPECT_TRUE(Runs(Rendered("Only"), "After Render Transparent"));
}

TEST_F(CustomRenderFeatureTest, ShowTwiceHideOnceKeepsOneListedCopyWithoutLayerAndTheFrameGoesOn) {
    auto masked = MakeCamera("Masked");
    masked.camera->SetCullingMask(1 << 2);
    MakeCamera("All");
    auto pass = std::make_shared<ProbePass>("Twice", RenderPassEvent::AfterRenderingOpaques);
    CustomRenderFeature::Show(pass, 2);
    // The list gets a second entry, but the layer is stored once per pass. Hide therefore removes
    // one of the two entries and, with it, the single layer.
    CustomRenderFeature::Show(pass, 2);
    EXPECT_EQ(CustomRenderFeature::ShownPasses().size(), 2u);
    Tick();
    int runs = 0;
    for (const auto& p : Rendered("Masked").passes) runs += p.profilingName == "Twice";
    EXPECT_EQ(runs, 2) << "a pass shown twice is enqueued twice";

    CustomRenderFeature::Hide(pass);
    EXPECT_EQ(CustomRenderFeature::ShownPasses().size(), 1u);
    EXPECT_EQ(CustomRenderFeature::LayerOf(pass), nullptr);
    Tick();
    // The remaining copy has no layer to test. "Masked" has only bit 2 and skips it without an
    // error, while "All" does not need a layer.
    EXPECT_FALSE(Runs(Rendered("Masked"), "Twice"));
    EXPECT_TRUE(Runs(Rendered("All"), "Twice")) << "all layers bypass the missing layer entry";
}

TEST_F(CustomRenderFeatureTest, HideOfNoneOrOfAnUnshownPassChangesNothing) {
    auto shown = std::make_shared<ProbePass>("Shown", RenderPassEvent::AfterRenderingOpaques);
    CustomRenderFeature::Show(shown, 4);
    CustomRenderFeature::Hide(nullptr);
    // Same type as the shown pass but another object, so it matches nothing in the list.
    CustomRenderFeature::Hide(std::make_shared<ProbePass>("Other", RenderPassEvent::AfterRenderingOpaques));
    ASSERT_EQ(CustomRenderFeature::ShownPasses().size(), 1u);
    ASSERT_NE(CustomRenderFeature::LayerOf(shown), nullptr);
    EXPECT_EQ(*CustomRenderFeature::LayerOf(shown), 4);
    // Unlike Hide, which ignores a null pass, Show rejects it.
    EXPECT_THROW(CustomRenderFeature::Show(nullptr, 0), ArgumentNullError);
}

TEST_F(CustomRenderFeatureTest, ShowingAgainReplacesTheLayer) {
    auto cam = MakeCamera("Cam");
    cam.camera->SetCullingMask(1 << 6);
    auto pass = std::make_shared<ProbePass>("Moved", RenderPassEvent::AfterRenderingOpaques);
    CustomRenderFeature::Show(pass, 1);
    // The layer goes from 1 to 6, is dropped by the Hide below, and is set to 6 again by the last
    // Show. The camera has just bit 6, so a leftover 1 or a missing layer would keep the pass from
    // running.
    CustomRenderFeature::Show(pass, 6);
    CustomRenderFeature::Hide(pass);
    CustomRenderFeature::Show(pass, 6);
    Tick();
    EXPECT_TRUE(Runs(Rendered("Cam"), "Moved"));
}

TEST_F(CustomRenderFeatureTest, PassesRunByEventAndInShowOrderWithinAnEvent) {
    MakeCamera("Cam");
    // Shown first but expected second: the event decides before the show order does. The three
    // "Late" passes share an event and must keep the order in which they were shown.
    CustomRenderFeature::Show(std::make_shared<ProbePass>("Late1", RenderPassEvent::AfterRenderingTransparents), 0);
    CustomRenderFeature::Show(std::make_shared<ProbePass>("Early", RenderPassEvent::BeforeRenderingShadows), 0);
    CustomRenderFeature::Show(std::make_shared<ProbePass>("Late2", RenderPassEvent::AfterRenderingTransparents), 0);
    CustomRenderFeature::Show(std::make_shared<ProbePass>("Late3", RenderPassEvent::AfterRenderingTransparents), 0);
    Tick();
    std::vector<std::string> ours;
    // Drops the pipeline's own passes; rfind with position 0 tests whether the name starts with
    // "Late".
    for (const auto& n : ProfilingNames(Rendered("Cam")))
        if (n == "Early" || n.rfind("Late", 0) == 0 || n == "After Render Transparent") ours.push_back(n);
    EXPECT_EQ(ours, (std::vector<std::string>{"Early", "Late1", "Late2", "Late3", "After Render Transparent"}));
}

TEST_F(CustomRenderFeatureTest, RegistryOutlivesSceneLoads) {
    auto pass = std::make_shared<ProbePass>("Kept", RenderPassEvent::AfterRenderingOpaques);
    CustomRenderFeature::Show(pass, 0);
    // The list is static and not tied to scene objects, so replacing the scene must not remove the
    // pass. The camera is made after the load so that it belongs to the new scene.
    runtime().LoadScene(SceneAsset("Empty", Json::parse(R"({"objects": []})")));
    MakeCamera("Cam");
    Tick();
    EXPECT_TRUE(Runs(Rendered("Cam"), "Kept"));
}

}  // namespace
