/*
 * Renders two fog effects straight onto a bare material and checks the keywords, floats, textures
 * and matrices they leave on it. A shared fixture supplies the camera, the rendering data that
 * refers to it and the material; a test changes the camera or the effect's parameters, calls
 * Render and reads the material back. A material keeps its values between renders, so several
 * tests first fill it with sentinels to tell a value left alone from one written. The last two
 * tests check the camera matrices, first against fixed numbers and then against the camera's own
 * projection and view.
 */
#include "render/post_processing/DeepFog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "render/post_processing/WarFog.h"
#include "support/RenderTest.h"

namespace {

using namespace Engine;
using namespace Package::CustomPPEffect;

class FogTest : public Kovra::Testing::RenderTest {
protected:
    FogTest() {
        auto object = runtime().CreateObject("Cam");
        camera = object->Add<Camera>();
        // The corner ray test depends on these numbers: half of 60 degrees has tangent 0.57735,
        // and aspect 1 gives the same extent sideways.
        camera->SetFieldOfView(60);
        camera->SetNearClipPlane(1);
        camera->SetAspect(1);
        data.cameraData.camera = camera;
        material = Material::Create(Shader::Create("Custom/Final", {{"Final", ""}}));
    }
    Transform& CameraTransform() { return camera->Owner().GetTransform(); }
    // Values a render must leave alone where it writes nothing.
    void PrefillSentinels() {
        // The keyword starts on so that a render which turns it off can be told from one that does
        // not touch it.
        material->EnableKeyword("_USE_NOISE");
        // No test sets a parameter to 99, so reading 99 back means that no render wrote the value.
        for (const char* name : {"_FogStart", "_FogSmooth", "_FogNoiseIntensity", "_CameraFogStart", "_CameraFogSmooth"})
            material->SetFloat(name, 99);
        material->SetVector("_FogNoiseParam", Vector4(9, 9, 9, 9));
        material->SetTexture("_FogNoiseTex", sentinelTexture);
    }

    Ref<Camera> camera;
    RenderingData data;
    Ref<Material> material;
    // Created by the member initializer, which runs after the base fixture is built and before the
    // constructor body.
    Ref<Texture> sentinelTexture = Texture2D::Create(2, 2);
};

TEST_F(FogTest, ActivityNeedsTheActiveFlagAndADensityAboveZeroAfterClamping) {
    struct Row {
        float density;
        bool active;
        bool deepActive;
        float deepValue;
        bool warActive;
        float warValue;
    };
    // 5.5 separates the two effects: DeepFog caps the density at 5 while WarFog keeps 5.5. A
    // density of -1 becomes 0 in both, which makes them inactive even with the flag on. The fourth
    // row shows that the value is clamped the same way when the flag is off.
    const Row rows[] = {
        {0, true, false, 0, false, 0},       {5.5f, true, true, 5, true, 5.5f},  {-1, true, false, 0, false, 0},
        {5.5f, false, false, 5, false, 5.5f}, {0.01f, true, true, 0.01f, true, 0.01f},
    };
    for (const auto& row : rows) {
        DeepFog deep;
        WarFog war;
        deep.FogDensity.Override(row.density);
        war.FogDensity.Override(row.density);
        deep.active = war.active = row.active;
        EXPECT_EQ(deep.IsActive(), row.deepActive) << row.density << " " << row.active;
        EXPECT_EQ(deep.FogDensity.Value(), row.deepValue) << row.density;
        EXPECT_EQ(war.IsActive(), row.warActive) << row.density << " " << row.active;
        EXPECT_EQ(war.FogDensity.Value(), row.warValue) << row.density;
        EXPECT_FALSE(deep.IsTileCompatible());
        EXPECT_FALSE(war.IsTileCompatible());
    }
}

TEST_F(FogTest, DeepFogWritesDensityAndColourAsAColourAndTheCameraFadeOnlyWhenAdapting) {
    DeepFog fog;
    fog.FogDensity.Override(2.5f);
    fog.FogColor.Override(Color(0.2f, 0.3f, 0.4f, 1));
    // A negative start shows that the fade length uses the absolute value: 0.5 x |-4| = 2, where
    // the plain product would be -2.
    fog.CameraFogStart.Override(-4);
    fog.CameraFogSmooth.Override(0.5f);
    PrefillSentinels();
    fog.Render(material, data);
    EXPECT_TRUE(material->IsKeywordEnabled("_DEEP_FOG"));
    EXPECT_FALSE(material->IsKeywordEnabled("_ADAPT_CAMERA"));
    EXPECT_EQ(material->GetFloat("_FogDensity"), 2.5f);
    EXPECT_NE(material->Values().Get<Color>(ShaderIds::Get("_FogColor")), nullptr) << "a colour, not a vector";
    EXPECT_EQ(material->GetColor("_FogColor"), Color(0.2f, 0.3f, 0.4f, 1));
    // Still the sentinel: the overridden -4 and 0.5 are not written while AdaptToDis is off.
    EXPECT_EQ(material->GetFloat("_CameraFogStart"), 99.0f);
    EXPECT_EQ(material->GetFloat("_CameraFogSmooth"), 99.0f);

    fog.AdaptToDis.Override(true);
    fog.Render(material, data);
    EXPECT_TRUE(material->IsKeywordEnabled("_ADAPT_CAMERA"));
    EXPECT_EQ(material->GetFloat("_CameraFogStart"), -4.0f);
    EXPECT_EQ(material->GetFloat("_CameraFogSmooth"), 2.0f) << "smooth x |start|";
}

TEST_F(FogTest, WithoutVerticalFogTheHeightAndNoiseValuesAndTheNoiseKeywordAreLeftAsTheyWere) {
    DeepFog fog;
    fog.FogDensity.Override(1);
    // With vertical fog on, an override to none would bind the black texture. The sentinel texture
    // that survives below shows that the noise step is skipped as a whole.
    fog.NoiseTex.Override(Ref<Texture>());
    fog.FogStart.Override(3);
    PrefillSentinels();
    fog.Render(material, data);
    EXPECT_FALSE(material->IsKeywordEnabled("_VERTICAL_FOG"));
    EXPECT_TRUE(material->IsKeywordEnabled("_USE_NOISE"));
    for (const char* name : {"_FogStart", "_FogSmooth", "_FogNoiseIntensity"}) EXPECT_EQ(material->GetFloat(name), 99.0f) << name;
    EXPECT_EQ(material->GetVector("_FogNoiseParam"), Vector4(9, 9, 9, 9));
    EXPECT_EQ(material->GetTexture("_FogNoiseTex"), sentinelTexture);
}

TEST_F(FogTest, TheHeightFogSurfaceIsFixedOrFollowsTheCamerasHeight) {
    struct Row {
        const char* what;
        bool adaptToV;
        float cameraY;
        float expectedStart;
    };
    // With AdaptToV off, the start is FogStart, 6, whatever the camera height. With it on,
    // FogStart is ignored and the start is camera height plus FogDisToCamera: -10 + 3 = -7 and 20
    // + 3 = 23.
    const Row rows[] = {
        {"fixed height", false, 40, 6},
        {"camera height plus offset", true, -10, -7},
        {"follows the camera as it moves", true, 20, 23},
    };
    for (const auto& row : rows) {
        DeepFog fog;
        fog.FogDensity.Override(1);
        fog.VerticalFog.Override(true);
        fog.FogStart.Override(6);
        fog.AdaptToV.Override(row.adaptToV);
        fog.FogDisToCamera.Override(3);
        fog.FogSmooth.Override(0.5f);
        // x and z differ from the height in each row, so using the wrong axis would show: x would
        // give 1 + 3 = 4 and z would give 2 + 3 = 5.
        CameraTransform().SetPosition({1, row.cameraY, 2});
        fog.Render(material, data);
        EXPECT_TRUE(material->IsKeywordEnabled("_VERTICAL_FOG")) << row.what;
        EXPECT_EQ(material->GetFloat("_FogStart"), row.expectedStart) << row.what;
        // The smooth range scales with the distance of the start from zero and stays positive
        // below it: a start of -7 gives 3.5, and 23 gives 11.5.
        EXPECT_EQ(material->GetFloat("_FogSmooth"), std::fabs(row.expectedStart) * 0.5f) << row.what;
    }
}

TEST_F(FogTest, NoiseFollowsTheOverrideStateOfTheNoiseTextureNotItsValue) {
    const Ref<Texture> noise = Texture2D::Create(4, 4);
    struct Row {
        const char* what;
        bool overridden;
        Ref<Texture> value;
        bool keyword;
        Ref<Texture> expected;  // none: left as it was
    };
    // The first and last rows pull value and state apart. An override that holds no texture still
    // turns noise on, with black standing in, while a real texture without the override turns
    // noise off.
    const Row rows[] = {
        {"overridden to none", true, Ref<Texture>(), true, Texture2D::BlackTexture()},
        {"overridden to a texture", true, noise, true, noise},
        {"not overridden", false, noise, false, Ref<Texture>()},
    };
    for (const auto& row : rows) {
        DeepFog fog;
        fog.FogDensity.Override(1);
        fog.VerticalFog.Override(true);
        fog.NoiseIntensity.Override(0.7f);
        fog.NoiseParam.Override(Vector4(2, 3, 0.1f, 0.2f));
        // Value and override state are set separately here, because Override would also switch the
        // state on and the last row could not be built.
        fog.NoiseTex.SetValue(row.value);
        fog.NoiseTex.overrideState = row.overridden;
        // Needed for each row, since the rows share one material. Without it the last row would
        // find the texture and intensity written by the row before.
        PrefillSentinels();
        fog.Render(material, data);
        EXPECT_EQ(material->IsKeywordEnabled("_USE_NOISE"), row.keyword) << row.what;
        // Only the row without an override gets here. Its keyword goes from on to off, yet the
        // texture and the intensity keep their sentinels.
        if (row.expected.IsNone()) {
            EXPECT_EQ(material->GetTexture("_FogNoiseTex"), sentinelTexture) << row.what;
            EXPECT_EQ(material->GetFloat("_FogNoiseIntensity"), 99.0f) << row.what;
        } else {
            EXPECT_EQ(material->GetTexture("_FogNoiseTex"), row.expected) << row.what;
            EXPECT_EQ(material->GetFloat("_FogNoiseIntensity"), 0.7f) << row.what;
            EXPECT_EQ(material->GetVector("_FogNoiseParam"), Vector4(2, 3, 0.1f, 0.2f)) << row.what;
        }
    }
}

TEST_F(FogTest, WarFogTurnsItsKeywordAndNoiseOnAndWritesOnlyTheCameraMatrices) {
    WarFog fog;
    fog.FogDensity.Override(1);
    PrefillSentinels();
    // PrefillSentinels switched this keyword on, so it has to be off again before the render for
    // the check below to prove that WarFog enables it.
    material->DisableKeyword("_USE_NOISE");
    fog.Render(material, data);
    // Compares the whole list, so an extra keyword fails the test as well as a missing one.
    EXPECT_EQ(material->ShaderKeywords(), (std::vector<std::string>{"_USE_NOISE", "_WAR_FOG"}));
    EXPECT_TRUE(material->HasProperty("_FrustumCornersRay"));
    EXPECT_TRUE(material->HasProperty("_ViewProjectionInverseMatrix"));
    // PrefillSentinels does not set _FogDensity, so the property exists only if the render writes
    // it.
    EXPECT_FALSE(material->HasProperty("_FogDensity")) << "the controller's global carries the density";
}

TEST_F(FogTest, WithoutAFinalMaterialNeitherFogDoesAnything) {
    DeepFog deep;
    deep.FogDensity.Override(1);
    WarFog war;
    war.FogDensity.Override(1);
    // An empty reference has nothing to inspect afterwards; the check is that both calls return
    // normally.
    deep.Render(Ref<Material>(), data);
    war.Render(Ref<Material>(), data);
    auto gone = Material::Create(Shader::Create("Gone", {{"P", ""}}));
    // A destroyed asset is a different case from an empty reference: gone still refers to an
    // object whose keywords can be read, and they must still be empty after both renders.
    runtime().DestroyAssetNow(gone);
    deep.Render(gone, data);
    war.Render(gone, data);
    EXPECT_TRUE(gone->ShaderKeywords().empty());
}

TEST_F(FogTest, TheCornerRaysOfTheWorkedExampleHaveTheirPublishedValues) {
    WarFog fog;
    fog.Render(material, data);
    const Matrix4x4 rays = material->GetMatrix(ShaderIds::Get("_FrustumCornersRay"));
    // Row 0 is the top left corner. The camera is not rotated, so x, y and z here match its right,
    // up and forward directions.
    const Vector4 r0 = rays.GetRow(0);
    EXPECT_NEAR(r0.x, -0.57735f, 1e-5);
    EXPECT_NEAR(r0.y, 0.57735f, 1e-5);
    EXPECT_NEAR(r0.z, 1, 1e-5);
    EXPECT_EQ(r0.w, 0);
    for (int i = 0; i < 4; ++i) {
        // The rays are not unit vectors. They are scaled to one unit of depth, so their length is
        // sqrt(1 + 2 x 0.57735^2) = 1.29099. Normalizing them would break the rebuilding of a
        // position as eye + ray x depth.
        EXPECT_NEAR(rays.GetRow(i).XYZ().Magnitude(), 1.29099f, 1e-5) << i;
        EXPECT_NEAR(rays.GetRow(i).z, 1, 1e-5) << i;
    }
}

// Rays from trigonometry against the camera's own projection and view: a point
// at eye depth d along ray i must land on corner i of the screen, at depth d, and
// the inverse matrix must bring that screen point back.
TEST_F(FogTest, TheCornerRaysAndTheInverseAgreeWithTheCamerasProjectionAndView) {
    // The row order of the ray matrix: top left, bottom left, top right, bottom right.
    const Vector2 ndcCorners[4] = {{-1, 1}, {-1, -1}, {1, 1}, {1, -1}};
    // The fixed seed makes a failing trial repeatable with the same toolchain, and the trial
    // number in each message identifies it.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> fov(20, 110), aspect(0.4f, 2.5f), nearPlane(0.05f, 3), angle(-180, 180),
        coord(-30, 30);
    for (int trial = 0; trial < 40; ++trial) {
        camera->SetFieldOfView(fov(random));
        camera->SetAspect(aspect(random));
        camera->SetNearClipPlane(nearPlane(random));
        camera->SetFarClipPlane(500);
        // C++ does not fix the order in which these three arguments are evaluated, so compilers
        // may assign the drawn angles differently. The braced list on the next line is evaluated
        // from left to right.
        CameraTransform().SetRotation(Quaternion::Euler(angle(random), angle(random), angle(random)));
        CameraTransform().SetPosition({coord(random), coord(random), coord(random)});
        DeepFog fog;
        fog.FogDensity.Override(1);
        fog.Render(material, data);
        const Matrix4x4 rays = material->GetMatrix(ShaderIds::Get("_FrustumCornersRay"));
        const Matrix4x4 inverse = material->GetMatrix(ShaderIds::Get("_ViewProjectionInverseMatrix"));
        const Matrix4x4 view = camera->WorldToCameraMatrix();
        const Matrix4x4 viewProjection = camera->ProjectionMatrix() * view;
        const Vector3 eye = CameraTransform().Position();
        for (int i = 0; i < 4; ++i) {
            for (float d : {2.0f, 10.0f, 70.0f}) {
                // Each ray advances one unit in depth, so multiplying by d reaches eye depth d and
                // not distance d. The near plane can be as far as 3, so the point at d = 2 may lie
                // in front of it; the corner it projects to is the same.
                const Vector3 p = eye + rays.GetRow(i).XYZ() * d;
                const Vector4 clip = viewProjection * Vector4(p, 1);
                EXPECT_NEAR(clip.x / clip.w, ndcCorners[i].x, 2e-4) << "trial " << trial << " row " << i << " d " << d;
                EXPECT_NEAR(clip.y / clip.w, ndcCorners[i].y, 2e-4) << "trial " << trial << " row " << i << " d " << d;
                // View space looks down negative z, hence the minus sign. The tolerance grows with
                // d because single precision error does.
                EXPECT_NEAR(-view.MultiplyPoint3x4(p).z, d, d * 1e-4) << "trial " << trial << " row " << i;
                // Reuses the depth the point itself projected to, so the inverse has to return
                // that same point and not merely one on the same ray. Dividing by w afterwards
                // undoes the perspective.
                const Vector4 back = inverse * Vector4(ndcCorners[i].x, ndcCorners[i].y, clip.z / clip.w, 1);
                const Vector3 world = back.XYZ() / back.w;
                // The allowed error is 0.006 at d = 2 and 0.142 at d = 70, since small errors in
                // the inverse grow with distance.
                EXPECT_NEAR((world - p).Magnitude(), 0, 2e-3f * (1 + d)) << "trial " << trial << " row " << i;
            }
        }
    }
}

}  // namespace
