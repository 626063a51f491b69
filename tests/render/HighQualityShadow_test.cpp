/*
 * Checks a shadow pass that renders one chosen light's shadow map in place of the pipeline's own
 * main-light shadow, and the matrix fitting behind it. HighQualityShadowTest builds a scene,
 * renders frames, then reads the passes, textures and commands recorded for a camera.
 * ShadowFitTest renders nothing: it hands bounds and a light transform straight to the fitting
 * function and applies the resulting matrices to the box corners. EngineShadowMatricesTest feeds
 * hand-filled culling results to the other overload of that function. The enabled-shadow count,
 * the shown passes and the isSupports switch are static, so tests share them and the fixture has
 * to reset them.
 */
#include "render/HighQualityShadow.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>

#include "engine/SceneObject.h"
#include "engine/pipeline/CullingResults.h"
#include "engine/pipeline/PipelineNames.h"
#include "engine/render/Light.h"
#include "render/CustomRenderFeature.h"
#include "render/HighQualityShadowUtils.h"
#include "support/RenderTest.h"

namespace {

using namespace Engine;
using Package::RenderExtension::CustomRenderFeature;
using Package::RenderExtension::HighQualityShadow;
using Package::RenderExtension::HighQualityShadowPass;
using Package::RenderExtension::HighQualityShadowUtils;

// Scene with two lights and one caster. The lamp is the light that gets the shadow component; the
// sun is the frame's main light and must be so again after the pass has run.
class HighQualityShadowTest : public Kovra::Testing::RenderTest {
protected:
    // The lamp is created before the sun, so it takes visible index 0, while its intensity of 0.5
    // leaves the sun as main light at index 1. The indices have to differ, or a pass that forgot
    // to put the main light index back would go unnoticed.
    HighQualityShadowTest() {
        PipelineRendererData data;
        data.features = {std::make_shared<CustomRenderFeature>()};
        UseRenderer(std::move(data));
        MakeCamera("Cam");
        auto object = runtime().CreateObject("Lamp");
        lamp = object->Add<Light>();
        lamp->SetIntensity(0.5f);
        object->GetTransform().SetRotation(Quaternion::Euler(40, 20, 0));
        // The brightest directional light is the frame's main light (index 0).
        sun = runtime().CreateObject("Sun")->Add<Light>();
        caster = MakeRenderer("Caster", 0, {Material::Create(MakeShader("Lit", {"PipelineForward"}))});
        // Overridden bounds keep the fit independent of any mesh: the box runs over x -3 to -1, y
        // -1 to 8 and z -2 to 8.
        caster->SetBoundsOverride(Bounds::FromMinMax({-3, -1, -2}, {-1, 8, 8}));
    }
    // Shown passes and the isSupports switch outlive the runtime of a single test, so without
    // these two lines a shadow left enabled here would change the start of the next test.
    ~HighQualityShadowTest() override {
        CustomRenderFeature::ShutDown();
        MainLightShadowCasterPass::isSupports = true;
    }

    // Adding the component already enables it, before the size can be written. The off-and-on
    // cycle then hands the new size to the pass, and leaves the component enabled and its pass
    // shown.
    Ref<HighQualityShadow> AddShadow(int32_t size = 1024) {
        auto hq = lamp->Owner().Add<HighQualityShadow>();
        hq->shadowSize = size;
        hq->SetEnabled(false);
        hq->SetEnabled(true);  // takes the size, as a scene-set field would at the first enable
        return hq;
    }
    // Looks at the frame rendered last, so a Tick or RunFrames has to come first.
    bool Ran() { return Rendered("Cam").HasPass("HighQualityShadowPass"); }
    // Finds the sun by identity in the last culling result, or returns -1 when it was culled. The
    // position is not fixed: it is 1 while the lamp is visible too, and 0 once the lamp is
    // disabled and drops out of the list.
    int32_t SunIndex() {
        const auto& lights = pipeline().LastCulling().visibleLights;
        for (size_t i = 0; i < lights.size(); ++i)
            if (lights[i].light == sun) return static_cast<int32_t>(i);
        return -1;
    }

    Ref<Light> lamp;
    Ref<Light> sun;
    Ref<MeshRenderer> caster;
};

// A shared count decides when the switch comes back. Disabling a takes it from 2 to 1 and the
// switch stays off; disabling b takes it to 0 and turns the switch on.
TEST_F(HighQualityShadowTest, ThePipelinesOwnShadowIsOffWhileAnyIsEnabledAndEveryEnableSwitchesItOff) {
    auto a = runtime().CreateObject("A")->Add<HighQualityShadow>();
    auto b = runtime().CreateObject("B")->Add<HighQualityShadow>();
    EXPECT_EQ(HighQualityShadow::ShadowCount(), 2);
    EXPECT_FALSE(MainLightShadowCasterPass::isSupports);
    a->SetEnabled(false);
    EXPECT_EQ(HighQualityShadow::ShadowCount(), 1);
    EXPECT_FALSE(MainLightShadowCasterPass::isSupports);
    b->SetEnabled(false);
    EXPECT_EQ(HighQualityShadow::ShadowCount(), 0);
    EXPECT_TRUE(MainLightShadowCasterPass::isSupports);

    MainLightShadowCasterPass::isSupports = true;
    a->SetEnabled(true);
    EXPECT_FALSE(MainLightShadowCasterPass::isSupports);
    // The count is already 1 here. Turning the switch on by hand shows that going from 1 to 2
    // writes false as well, not just the step from 0 to 1.
    MainLightShadowCasterPass::isSupports = true;
    b->SetEnabled(true);
    EXPECT_FALSE(MainLightShadowCasterPass::isSupports) << "whatever it was before";
    // The switch matters only through what a frame does with it, so one is rendered to see that
    // the pipeline's own caster pass stays out.
    Tick();
    EXPECT_FALSE(Rendered("Cam").HasPass("MainLightShadowCasterPass"));
}

// The layer is set before the component is added, since the pass is registered with it on
// enabling. Disabling takes the pass off the shown list but keeps the object, so the second enable
// must find the same pointer and give it the new size.
TEST_F(HighQualityShadowTest, ThePassIsMadeOnceShownWithTheObjectsLayerAndReinitialisedAtEveryEnable) {
    lamp->Owner().SetLayer(7);
    auto hq = AddShadow(512);
    const auto pass = hq->Pass();
    ASSERT_TRUE(pass);
    EXPECT_EQ(pass->renderPassEvent, RenderPassEvent::BeforeRenderingShadows);
    ASSERT_NE(CustomRenderFeature::LayerOf(pass), nullptr);
    EXPECT_EQ(*CustomRenderFeature::LayerOf(pass), 7);
    EXPECT_EQ(pass->GetLight(), lamp);
    hq->SetEnabled(false);
    EXPECT_TRUE(CustomRenderFeature::ShownPasses().empty());
    hq->shadowSize = 2048;
    hq->SetEnabled(true);
    EXPECT_EQ(hq->Pass(), pass);
    EXPECT_EQ(pass->ShadowSize(), 2048);
    // Still one entry after two more enables: a pass that was added again without being removed
    // first would be listed twice and render twice.
    EXPECT_EQ(CustomRenderFeature::ShownPasses().size(), 1u);
}

// Order is min, max, then the corners with one maximum component (x, y, z), then those with two
// (xy, xz, yz). The sides 2, 4 and 6 all differ, so a swapped axis cannot pass by accident.
TEST_F(HighQualityShadowTest, CornersOfTheBoundsComeInTheFixedOrder) {
    std::array<Vector3, 8> corners{};
    HighQualityShadowUtils::GetCorners(Bounds::FromMinMax({0, 0, 0}, {2, 4, 6}), corners);
    const std::array<Vector3, 8> expected{Vector3(0, 0, 0), Vector3(2, 4, 6), Vector3(2, 0, 0), Vector3(0, 4, 0),
                                          Vector3(0, 0, 6), Vector3(2, 4, 0), Vector3(2, 0, 6), Vector3(0, 4, 6)};
    EXPECT_EQ(corners, expected);
}

// Each row breaks one condition, renders a frame and repairs the condition, so the next row is
// skipped for its own reason and not because of what the row before left behind.
TEST_F(HighQualityShadowTest, EveryReasonToSkipReturnsFalseAllocatesNothingAndLeavesTheMainLightIndex) {
    AddShadow();
    struct Row {
        const char* what;
        std::function<void()> arrange;
        std::function<void()> restore;
    };
    const Row rows[] = {
        {"main-light shadows unsupported", [&] { runtime().Device().supportsShadows = false; },
         [&] { runtime().Device().supportsShadows = true; }},
        {"the light is not visible", [&] { lamp->SetEnabled(false); }, [&] { lamp->SetEnabled(true); }},
        {"the light casts no shadows", [&] { lamp->SetShadows(LightShadows::None); },
         [&] { lamp->SetShadows(LightShadows::Soft); }},
        {"no shadow casters", [&] { caster->SetShadowCasting(ShadowCastingMode::Off); },
         [&] { caster->SetShadowCasting(ShadowCastingMode::On); }},
    };
    for (const auto& row : rows) {
        row.arrange();
        Tick();
        const auto& cam = Rendered("Cam");
        EXPECT_FALSE(Ran()) << row.what;
        EXPECT_TRUE(cam.textures.empty()) << row.what;
        EXPECT_TRUE(cam.Commands<ShadowMapCmd>().empty()) << row.what;
        // Compared with a fresh lookup instead of a constant, because the row that disables the
        // lamp moves the sun within the visible list.
        EXPECT_EQ(pipeline().LastRenderingData().lightData.mainLightIndex, SunIndex()) << row.what;
        row.restore();
    }
    // A last frame with everything repaired must run the pass. Without it, a scene in which the
    // pass could never run would satisfy all the rows above.
    Tick();
    EXPECT_TRUE(Ran()) << "every case restored";
}

// The lamp has no shadow component in this test, so the only candidate is the one on the bare
// object, which is enabled but has no light to render.
TEST_F(HighQualityShadowTest, ALightObjectWithoutALightNeverRuns) {
    runtime().CreateObject("Bare")->Add<HighQualityShadow>();
    Tick();
    EXPECT_FALSE(Ran());
    EXPECT_TRUE(Rendered("Cam").Commands<ShadowMapCmd>().empty());
}

// The warning comes from the per-camera setup, so 2 cameras times 2 frames give 4 equal texts. It
// does not stop the work: the pass still runs for the point light.
TEST_F(HighQualityShadowTest, ANonDirectionalLightIsWarnedAboutAtEverySetupAndUsedAllTheSame) {
    lamp->SetType(LightType::Point);
    AddShadow();
    MakeCamera("Second");
    RunFrames(2);
    EXPECT_EQ(log().Texts(LogLevel::Warning),
              std::vector<std::string>(4, "Only directional lights are supported as main light."))
        << "two cameras, two frames";
    EXPECT_TRUE(Ran());
}

// While drawing, the pass makes its own light the main light, so the recorded command carries
// index 0. Later passes of the frame read the same lighting data, hence the check that it is back
// at 1 afterwards.
TEST_F(HighQualityShadowTest, ExecuteRendersItsOwnLightAndPutsTheMainLightIndexBack) {
    AddShadow(512);
    Tick();
    const auto maps = Rendered("Cam").Commands<ShadowMapCmd>();
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0]->light, lamp);
    EXPECT_EQ(maps[0]->lightIndex, 0) << "the lamp was enabled first";
    EXPECT_EQ(maps[0]->width, 512);
    EXPECT_EQ(maps[0]->height, 512);
    EXPECT_EQ(pipeline().LastRenderingData().lightData.mainLightIndex, 1) << "the sun's index again";
    EXPECT_EQ(SunIndex(), 1);
    const auto& textures = Rendered("Cam").textures;
    ASSERT_EQ(textures.size(), 1u);
    EXPECT_EQ(textures[0].desc.width, 512);
    EXPECT_EQ(textures[0].desc.depthBufferBits, 16);
    EXPECT_TRUE(textures[0].released);
    // The receivers get the lamp's fitted transform.
    const auto* pass = static_cast<HighQualityShadowPass*>(CustomRenderFeature::ShownPasses()[0].get());
    const auto world = graphics().Globals().Values().Get<Matrix4x4>(ShaderPropertyId::mainLightWorldToShadow);
    ASSERT_TRUE(world);
    // Exact equality is meant: the published global has to be the first slice's own transform, not
    // one computed again with other rounding.
    EXPECT_EQ(*world, pass->CascadeSlice(0).shadowTransform);
}

// All cascades share a single fit of the whole caster box, so the slices differ only in their
// offsets. The cascade count is set on the asset before the frame, because the pass picks it up
// during setup.
TEST_F(HighQualityShadowTest, EveryCascadeGetsTheSameMatricesAtItsQuadrantAndTheWideSplitSphere) {
    asset().shadowCascadeCount = 4;
    // This constructor takes centre and size. The centre (1, 2, 3) returns as the sphere's
    // position, and its w of 9000 is 1000 times half the largest side: 18 / 2 = 9.
    caster->SetBoundsOverride(Bounds(Vector3(1, 2, 3), Vector3(8, 18, 10)));
    auto hq = AddShadow(1024);
    Tick();
    const HighQualityShadowPass& pass = *hq->Pass();
    ASSERT_EQ(pass.CascadeCount(), 4);
    // Column is i % 2 and row is i / 2, each times the resolution, so cascade 2 lands at (0, 1024)
    // and cascade 3 at (1024, 1024).
    const int32_t offsets[4][2] = {{0, 0}, {1024, 0}, {0, 1024}, {1024, 1024}};
    for (int32_t i = 0; i < 4; ++i) {
        const ShadowSliceData& slice = pass.CascadeSlice(i);
        EXPECT_EQ(slice.offsetX, offsets[i][0]) << i;
        EXPECT_EQ(slice.offsetY, offsets[i][1]) << i;
        EXPECT_EQ(slice.resolution, 1024) << i;
        EXPECT_EQ(slice.viewMatrix, pass.CascadeSlice(0).viewMatrix) << i;
        EXPECT_EQ(slice.projectionMatrix, pass.CascadeSlice(0).projectionMatrix) << i;
        EXPECT_EQ(slice.splitData.shadowCascadeBlendCullingFactor, 1.0f) << i;
        EXPECT_EQ(slice.splitData.cullingPlaneCount, 0) << i;
        EXPECT_EQ(pass.CascadeSplitDistance(i), Vector4(1, 2, 3, 9000)) << i;
    }
    const auto maps = Rendered("Cam").Commands<ShadowMapCmd>();
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0]->slices.size(), 4u);
    EXPECT_EQ(maps[0]->width, 1024) << "later slices lie beyond the map";
}

// Double precision, apart from the single-precision matrix type.
struct Point {
    double x, y, z;
};
// Multiplies row by column with the point's w taken as 1, then divides by the resulting w. Each
// matrix entry is widened before it is multiplied, so the check adds hardly any rounding of its
// own to the error it measures. For an orthographic projection that w is 1 and the division
// changes nothing.
Point Apply(const Matrix4x4& m, Vector3 p) {
    double out[4];
    for (int r = 0; r < 4; ++r)
        out[r] = double(m(r, 0)) * p.x + double(m(r, 1)) * p.y + double(m(r, 2)) * p.z + double(m(r, 3));
    return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

// Needs only the runtime, for transforms and the device's depth convention, so no renderer or
// camera is set up.
class ShadowFitTest : public Kovra::Testing::EngineTest {
protected:
    // Collects the results of one fit. Two tests unpack it with structured bindings, which go by
    // declaration order, so moving a field here silently changes what their names refer to.
    struct Fit {
        std::array<Vector3, 8> corners{};
        Vector4 sphere;
        ShadowSliceData slice;
        Matrix4x4 view, projection;
    };
    // The corners are an input of the fit and must be filled first. The result is checked with
    // EXPECT because the ASSERT macros return without a value and so cannot be used in a function
    // that returns a Fit.
    static Fit FitBox(const Bounds& bounds, const Transform& light, int32_t cascade = 0, int32_t resolution = 1024) {
        Fit f;
        HighQualityShadowUtils::GetCorners(bounds, f.corners);
        EXPECT_TRUE(HighQualityShadowUtils::ExtractDirectionalLightMatrix(bounds, f.corners, cascade, resolution, f.sphere,
                                                                          f.slice, f.view, f.projection, light));
        return f;
    }
};

// Fits 60 random boxes under random light poses and tests the outcome by its geometry instead of
// stored numbers. The fixed seed repeats the same cases on every run with the same standard
// library, so a failing trial number can be looked up again.
TEST_F(ShadowFitTest, EveryCasterCornerLandsInTheUnitCubeTightOnXAndYWithDepthFromNearToFar) {
    auto light = runtime().CreateObject("Light");
    Transform& t = light->GetTransform();
    std::mt19937 random(7);
    // Sides start at 0.1, not 0: a flat box could give a projection of zero width, which has no
    // finite scale.
    std::uniform_real_distribution<float> angle(-180, 180), coord(-50, 50), size(0.1f, 30);
    for (int trial = 0; trial < 60; ++trial) {
        const bool reversed = trial % 2 == 1;
        // Has to be set before the fit, which reads the device's depth convention when it builds
        // the shadow transform. Odd trials use reversed depth.
        runtime().Device().usesReversedZBuffer = reversed;
        t.SetRotation(Quaternion::Euler(angle(random), angle(random), angle(random)));
        t.SetPosition({coord(random), coord(random), coord(random)});
        const Vector3 lo(coord(random), coord(random), coord(random));
        const Bounds bounds = Bounds::FromMinMax(lo, lo + Vector3(size(random), size(random), size(random)));
        const Fit fit = FitBox(bounds, t);
        const auto& corners = fit.corners;
        const auto& slice = fit.slice;
        const Vector3 forward = t.Forward();
        // Starting values lie outside the 0 to 1 range on the wrong side, so the first corner
        // always replaces them.
        double mn[3] = {9, 9, 9}, mx[3] = {-9, -9, -9};
        double nearest = 1e30, farthest = -1e30, depthAtNearest = 0, depthAtFarthest = 0;
        for (const Vector3& c : corners) {
            const Point p = Apply(slice.shadowTransform, c);
            const double q[3] = {p.x, p.y, p.z};
            for (int a = 0; a < 3; ++a) {
                EXPECT_GE(q[a], -1e-4) << "trial " << trial << " axis " << a;
                EXPECT_LE(q[a], 1 + 1e-4) << "trial " << trial << " axis " << a;
                mn[a] = std::min(mn[a], q[a]);
                mx[a] = std::max(mx[a], q[a]);
            }
            // Distance along the light's forward axis, taken from the transform and not from the
            // matrix under test. It names the nearest and farthest corners independently, so
            // flipped depth cannot hide.
            const double along = double(forward.x) * c.x + double(forward.y) * c.y + double(forward.z) * c.z;
            if (along < nearest) nearest = along, depthAtNearest = p.z;
            if (along > farthest) farthest = along, depthAtFarthest = p.z;
        }
        // Only x and y are checked here for touching both edges. Depth may run either way, so it
        // is checked below at the nearest and farthest corner.
        for (int a = 0; a < 2; ++a) {
            EXPECT_NEAR(mn[a], 0, 1e-4) << "trial " << trial << " axis " << a;
            EXPECT_NEAR(mx[a], 1, 1e-4) << "trial " << trial << " axis " << a;
        }
        // The eye sits 0.1 before the nearest corner, at the near plane's distance.
        EXPECT_NEAR(depthAtNearest, reversed ? 1 : 0, 1e-4) << "trial " << trial;
        // The far plane lies the box's depth plus 0.1 from the eye, which puts the farthest corner
        // exactly on it.
        EXPECT_NEAR(depthAtFarthest, reversed ? 0 : 1, 1e-4) << "trial " << trial;
    }
}

// An unrotated light looks along z, so the numbers can be followed by hand. X from -1 to 3 gives
// half width 2 around 1, y from -2 to 4 gives half height 3 around 1, and z from 10 to 30 gives
// depth 20, hence near 0.1 and far 0.1 + 20 = 20.1.
TEST_F(ShadowFitTest, CastersTwentyUnitsDeepGiveNearPointOneFarTwentyPointOneAndTheEyeAtNinePointNine) {
    auto light = runtime().CreateObject("Light");
    const Bounds bounds = Bounds::FromMinMax({-1, -2, 10}, {3, 4, 30});
    const auto [corners, sphere, slice, view, projection] = FitBox(bounds, light->GetTransform(), 3, 256);
    EXPECT_EQ(projection, Matrix4x4::Ortho(-2, 2, -3, 3, 0.1f, 20.1f));
    // The inverse of a view matrix places the camera in the world, so its position is the eye:
    // centred on x and y, and at z 10 - 0.1 = 9.9.
    const Vector3 eye = view.Inverse().GetPosition();
    EXPECT_NEAR(eye.x, 1, 1e-5);
    EXPECT_NEAR(eye.y, 1, 1e-5);
    EXPECT_NEAR(eye.z, 9.9f, 1e-5);
    EXPECT_EQ(slice.offsetX, 256);
    EXPECT_EQ(slice.offsetY, 256);
    // Centre of the box, with w again 1000 times half the largest side: 20 / 2 = 10.
    EXPECT_EQ(sphere, Vector4(1, 1, 20, 10000));
}

TEST_F(ShadowFitTest, AScaledLightFitsItsCornersInScaledSpaceButViewsWithoutScaleSoTheBoxIsNotTight) {
    auto light = runtime().CreateObject("Light");
    light->GetTransform().SetLocalScale({2, 1, 1});
    const Bounds bounds = Bounds::FromMinMax({0, 0, 10}, {4, 2, 30});
    const auto [corners, sphere, slice, view, projection] = FitBox(bounds, light->GetTransform());
    // Local x spans 0..2 (world 0..4 halved), so the box is 2 wide, centred at world x 2.
    EXPECT_EQ(projection, Matrix4x4::Ortho(-1, 1, -1, 1, 0.1f, 20.1f));
    EXPECT_NEAR(view.Inverse().GetPosition().x, 2, 1e-5);
    // World x 4 is 2 units from the centre, but the projection's half width is 1, so it reaches 2
    // in clip space and 2 * 0.5 + 0.5 = 1.5 after the bias. World x 0 mirrors that at -0.5. These
    // values pin the behaviour, so a change to the scale handling shows up here.
    EXPECT_NEAR(Apply(slice.shadowTransform, {4, 0, 10}).x, 1.5, 1e-5);
    EXPECT_NEAR(Apply(slice.shadowTransform, {0, 0, 10}).x, -0.5, 1e-5);
}

}  // namespace

namespace {

using namespace Engine;
using Package::RenderExtension::HighQualityShadowUtils;

class EngineShadowMatricesTest : public Kovra::Testing::RenderTest {};

// Bounds and visible lights are parallel lists, so one entry in each describes light 0. Cascade 3
// at resolution 512 must land at (512, 512), and the sphere must be centred on the box, at (1, 1,
// 1).
TEST_F(EngineShadowMatricesTest, TheEngineFormTakesTheEnginesMatricesAndSphereAndFillsTheSliceLikeTheFit) {
    auto light = runtime().CreateObject("Light")->Add<Light>();
    CullingResults culling;
    VisibleLight visible;
    visible.light = light;
    culling.visibleLights.push_back(visible);
    culling.shadowCasterBounds.push_back(Bounds::FromMinMax({0, 0, 0}, {2, 2, 2}));
    ShadowData shadowData;
    Vector4 sphere;
    ShadowSliceData slice;
    ASSERT_TRUE(HighQualityShadowUtils::ExtractDirectionalLightMatrix(culling, shadowData, 0, 3, 4096, 4096, 512, 0.2f,
                                                                      sphere, slice));
    EXPECT_EQ(sphere, slice.splitData.cullingSphere);
    EXPECT_EQ(sphere.XYZ(), Vector3(1, 1, 1));
    EXPECT_EQ(slice.offsetX, 512);
    EXPECT_EQ(slice.offsetY, 512);
    EXPECT_EQ(slice.resolution, 512);
    EXPECT_EQ(slice.splitData.shadowCascadeBlendCullingFactor, 1.0f);
    // Maps clip space from -1..1 to texture space 0..1: x * 0.5 + 0.5 sends -1 to 0 and 1 to 1.
    Matrix4x4 bias = Matrix4x4::Identity();
    bias(0, 0) = bias(1, 1) = bias(2, 2) = bias(0, 3) = bias(1, 3) = bias(2, 3) = 0.5f;
    // The brackets matter, since float products depend on their grouping and the comparison is
    // exact.
    EXPECT_EQ(slice.shadowTransform, bias * (slice.projectionMatrix * slice.viewMatrix));

    // Makes the simulated engine refuse the matrices. The helper has to pass that answer on as
    // false.
    culling.failDirectionalShadowMatrices = true;
    EXPECT_FALSE(HighQualityShadowUtils::ExtractDirectionalLightMatrix(culling, shadowData, 0, 0, 4096, 4096, 512, 0.2f,
                                                                       sphere, slice))
        << "the engine's answer";
}

}  // namespace

namespace {

using namespace Engine;

class ManyCascadesTest : public HighQualityShadowTest {};

// Asks for 6 cascades and expects 4, both in the pass and in the recorded command. Without the
// cut, the loop over cascades would index past the last slice.
TEST_F(ManyCascadesTest, MoreCascadesThanTheSlicesHoldAreCutToFour) {
    asset().shadowCascadeCount = 6;
    auto hq = AddShadow(256);
    Tick();
    EXPECT_EQ(hq->Pass()->CascadeCount(), 4);
    const auto maps = Rendered("Cam").Commands<ShadowMapCmd>();
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0]->slices.size(), 4u);
}

}  // namespace
