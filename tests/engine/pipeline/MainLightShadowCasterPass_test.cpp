#include "engine/pipeline/MainLightShadowCasterPass.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/SceneObject.h"
#include "engine/pipeline/CullingResults.h"
#include "engine/pipeline/PipelineNames.h"
#include "engine/render/Light.h"
#include "support/RenderTest.h"

namespace {

using namespace Engine;

class MainLightShadowCasterPassTest : public Kovra::Testing::RenderTest {
protected:
    MainLightShadowCasterPassTest() {
        MakeCamera("Cam");
        sun = runtime().CreateObject("Sun")->Add<Light>();
        sun->Owner().GetTransform().SetRotation(Quaternion::Euler(50, -30, 0));
        caster = MakeRenderer("Caster", 0, {Material::Create(MakeShader("Lit", {"PipelineForward"}))});
        caster->SetBoundsOverride(Bounds::FromMinMax({-2, 0, -3}, {4, 5, 1}));
    }
    ~MainLightShadowCasterPassTest() override { MainLightShadowCasterPass::isSupports = true; }

    bool Enqueued() { return Rendered("Cam").HasPass("MainLightShadowCasterPass"); }
    size_t ShadowMapsTaken() { return Rendered("Cam").textures.size(); }

    Ref<Light> sun;
    Ref<MeshRenderer> caster;
};

TEST_F(MainLightShadowCasterPassTest, SwitchedOffItIsNotEnqueuedAndDoesNoWork) {
    MainLightShadowCasterPass::isSupports = false;
    Tick();
    EXPECT_FALSE(Enqueued());
    EXPECT_EQ(pipeline().LastCulling().ShadowCasterBoundsQueries(), 0);
    EXPECT_EQ(ShadowMapsTaken(), 0u);
    MainLightShadowCasterPass::isSupports = true;
    Tick();
    EXPECT_TRUE(Enqueued());
}

TEST_F(MainLightShadowCasterPassTest, EveryCaseOfAnEmptyShadowMapReturnsFalseAndMakesNoMap) {
    struct Row {
        const char* what;
        std::function<void()> arrange;
        std::function<void()> restore;
    };
    const Row rows[] = {
        {"device without shadows", [&] { runtime().Device().supportsShadows = false; },
         [&] { runtime().Device().supportsShadows = true; }},
        {"asset without main-light shadows", [&] { asset().supportsMainLightShadows = false; },
         [&] { asset().supportsMainLightShadows = true; }},
        {"no main light", [&] { sun->SetType(LightType::Point); }, [&] { sun->SetType(LightType::Directional); }},
        {"main light without shadows", [&] { sun->SetShadows(LightShadows::None); },
         [&] { sun->SetShadows(LightShadows::Soft); }},
        {"no shadow casters", [&] { caster->SetShadowCasting(ShadowCastingMode::Off); },
         [&] { caster->SetShadowCasting(ShadowCastingMode::On); }},
        {"a cascade that cannot be computed",
         [&] { pipeline().SetCullingOverride([](const Camera&, CullingResults& r) { r.failDirectionalShadowMatrices = true; }); },
         [&] { pipeline().SetCullingOverride({}); }},
    };
    for (const auto& row : rows) {
        row.arrange();
        Tick();
        EXPECT_FALSE(Enqueued()) << row.what;
        EXPECT_EQ(ShadowMapsTaken(), 0u) << row.what;
        EXPECT_TRUE(Rendered("Cam").Commands<ShadowMapCmd>().empty()) << row.what;
        row.restore();
    }
    Tick();
    EXPECT_TRUE(Enqueued()) << "every case restored";
}

TEST_F(MainLightShadowCasterPassTest, ASuccessfulSetupRendersTheMainLightsMapAndReturnsItAtCleanup) {
    auto dim = runtime().CreateObject("Dim")->Add<Light>();
    dim->SetIntensity(0.5f);
    Tick();
    const auto& cam = Rendered("Cam");
    ASSERT_TRUE(Enqueued());
    EXPECT_EQ(cam.passes[static_cast<size_t>(cam.PassIndex("MainLightShadowCasterPass"))].event, 50);
    const auto maps = cam.Commands<ShadowMapCmd>();
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0]->light, sun) << "the brightest directional light is the main light";
    EXPECT_EQ(maps[0]->lightIndex, 0);
    EXPECT_EQ(maps[0]->width, 2048);
    EXPECT_EQ(maps[0]->height, 2048);
    ASSERT_EQ(cam.textures.size(), 1u);
    EXPECT_EQ(cam.textures[0].desc.depthBufferBits, 16);
    EXPECT_EQ(cam.textures[0].desc.width, 2048);
    EXPECT_TRUE(cam.textures[0].released);
    EXPECT_TRUE(Shader::IsKeywordEnabled(ShaderKeywordStrings::MainLightShadows));
}

TEST_F(MainLightShadowCasterPassTest, TheShadowTransformTakesEveryCasterCornerIntoTheUnitCubeTightly) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> angle(-180, 180), coord(-20, 20), size(0.5f, 15);
    for (int trial = 0; trial < 25; ++trial) {
        const Vector3 lo(coord(random), coord(random), coord(random));
        const Bounds b = Bounds::FromMinMax(lo, lo + Vector3(size(random), size(random), size(random)));
        caster->SetBoundsOverride(b);
        sun->Owner().GetTransform().SetRotation(Quaternion::Euler(angle(random), angle(random), angle(random)));
        runtime().Device().usesReversedZBuffer = trial % 2 == 1;
        Tick();
        const auto maps = Rendered("Cam").Commands<ShadowMapCmd>();
        ASSERT_EQ(maps.size(), 1u);
        const Matrix4x4& m = maps[0]->slices[0].shadowTransform;
        Vector3 mn(9, 9, 9), mx(-9, -9, -9);
        for (int i = 0; i < 8; ++i) {
            const Vector3 corner((i & 1) ? b.Max().x : b.Min().x, (i & 2) ? b.Max().y : b.Min().y,
                                 (i & 4) ? b.Max().z : b.Min().z);
            const Vector3 p = m.MultiplyPoint(corner);
            mn = Vector3::Min(mn, p);
            mx = Vector3::Max(mx, p);
        }
        for (int axis = 0; axis < 2; ++axis) {
            EXPECT_NEAR(mn[axis], 0, 1e-4) << "trial " << trial;
            EXPECT_NEAR(mx[axis], 1, 1e-4) << "trial " << trial;
        }
        EXPECT_GE(mn.z, -1e-4);
        EXPECT_LE(mx.z, 1 + 1e-4);
    }
}

// A subclass that prepares its own slices, as a high-quality shadow does.
class OwnMapPass : public MainLightShadowCasterPass {
public:
    OwnMapPass() : MainLightShadowCasterPass(RenderPassEvent::BeforeRenderingShadows) {}
    bool Setup(RenderingData& rd) override {
        Clear();
        m_ShadowmapWidth = m_ShadowmapHeight = 512;
        m_ShadowCasterCascadesCount = 1;
        m_CascadeSlices[0].resolution = 512;
        m_CascadeSplitDistances[0] = Vector4(1, 2, 3, 4);
        CreateShadowMap(rd);
        return true;
    }
};

class EnqueueFeature : public RendererFeature {
public:
    explicit EnqueueFeature(std::shared_ptr<OwnMapPass> p) : pass(std::move(p)) {}
    void Create() override {}
    void AddRenderPasses(PipelineRenderer& r, RenderingData& rd) override {
        if (pass->Setup(rd)) r.EnqueuePass(pass);
    }
    std::shared_ptr<OwnMapPass> pass;
};

TEST_F(MainLightShadowCasterPassTest, ASubclassFillsTheHooksAndTheInheritedExecuteRendersIt) {
    MainLightShadowCasterPass::isSupports = false;
    auto pass = std::make_shared<OwnMapPass>();
    PipelineRendererData data;
    data.features = {std::make_shared<EnqueueFeature>(pass)};
    UseRenderer(std::move(data));
    Tick();
    const auto& cam = Rendered("Cam");
    EXPECT_TRUE(cam.HasPass("OwnMapPass"));
    EXPECT_FALSE(cam.HasPass("MainLightShadowCasterPass"));
    const auto maps = cam.Commands<ShadowMapCmd>();
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0]->width, 512);
    EXPECT_EQ(maps[0]->slices.size(), 1u);
    EXPECT_EQ(pass->CascadeSplitDistance(0), Vector4(1, 2, 3, 4));
    EXPECT_FALSE(pass->IsEmpty());
    EXPECT_EQ(pass->MaxShadowDistanceSq(), 50.0f * 50.0f);
    EXPECT_TRUE(pass->ShadowMap().IsNone()) << "returned to the pool at the camera's cleanup";
}

// Sets the pass up twice for one camera, as a pass shown twice in a registry is.
class TwiceFeature : public EnqueueFeature {
public:
    using EnqueueFeature::EnqueueFeature;
    void AddRenderPasses(PipelineRenderer& r, RenderingData& rd) override {
        pass->Setup(rd);
        EnqueueFeature::AddRenderPasses(r, rd);
    }
};

TEST_F(MainLightShadowCasterPassTest, ASecondSetupForOneCameraReturnsTheEarlierMapFirst) {
    MainLightShadowCasterPass::isSupports = false;
    auto pass = std::make_shared<OwnMapPass>();
    PipelineRendererData data;
    data.features = {std::make_shared<TwiceFeature>(pass)};
    UseRenderer(std::move(data));
    Tick();
    const auto& textures = Rendered("Cam").textures;
    ASSERT_EQ(textures.size(), 2u);
    EXPECT_TRUE(textures[0].released);
    EXPECT_TRUE(textures[1].released);
    EXPECT_EQ(graphics().TemporaryTexturesInUse(), 0u);
}

}  // namespace
