/*
 * Checks CloudsVolume, which draws a vertical stack of quads with one instanced draw per frame.
 * The matrices and the material's height values are computed when the component is enabled, from
 * the transform and fields of that moment; later frames reuse them and take at most as many as
 * volumeSamples asks for. The fixture therefore leaves the object inactive, and a test sets what
 * it needs before calling Enable.
 */
#include "scene_effects/CloudsVolume.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "support/RenderTest.h"

namespace {

using namespace Engine;
using Package::SceneEffect::CloudsVolume;

class CloudsVolumeTest : public Kovra::Testing::RenderTest {
protected:
    CloudsVolumeTest() {
        MakeCamera("Main", "MainCamera");
        quad = Mesh::WithSubMeshes(1, "Quad");
        material = Material::Create(MakeShader("Clouds", {"PipelineForward"}));
        material->SetEnableInstancing(true);
        object = runtime().CreateObject("Layer");
        // Keeps the component from being enabled before its mesh and material are set, as it
        // prepares its quads at that moment.
        object->SetActive(false);
        volume = object->Add<CloudsVolume>();
        volume->quadMesh = quad;
        volume->cloudsMaterial = material;
    }
    void Enable() { object->SetActive(true); }
    // Runs one frame and returns the matrices of its draw, or null when nothing was drawn. The
    // pointer leads into the capture's own record, so use it before running another frame.
    const std::vector<Matrix4x4>* Drawn() {
        Tick();
        const auto& draws = capture().InstancedDraws();
        if (draws.empty()) return nullptr;
        EXPECT_EQ(draws.size(), 1u);
        return &draws.front().matrices;
    }

    Ref<Mesh> quad;
    Ref<Material> material;
    Ref<SceneObject> object;
    Ref<CloudsVolume> volume;
};

TEST_F(CloudsVolumeTest, QuadsRunDownFromAQuarterOfTheSizeAboveTheObjectWithItsRotationAndScale) {
    // An uneven rotation and scale make a mix-up of axes, or a lost part of the transform, visible
    // in the matrices.
    const Quaternion rotation = Quaternion::Euler(10, 35, -20);
    const Vector3 scale{2, 0.5f, 3};
    object->GetTransform().SetPosition({4, 50, -7});
    object->GetTransform().SetRotation(rotation);
    object->GetTransform().SetLocalScale(scale);
    Enable();
    const auto* matrices = Drawn();
    ASSERT_NE(matrices, nullptr);
    ASSERT_EQ(matrices->size(), 10u);
    const auto& draw = capture().InstancedDraws().front();
    EXPECT_EQ(draw.mesh, quad);
    EXPECT_EQ(draw.material, material);
    EXPECT_EQ(draw.subMesh, 0);
    EXPECT_FALSE(draw.properties.has_value());
    for (size_t i = 0; i < matrices->size(); ++i) {
        const Matrix4x4& m = (*matrices)[i];
        // y_i = p.y + size/4 - i * size / (2 * samples)
        const float expectedY = 50.0f + 100.0f / 4 - static_cast<float>(i) * 100.0f / (2 * 10);
        EXPECT_FLOAT_EQ(m.GetPosition().y, expectedY) << i;
        EXPECT_FLOAT_EQ(m.GetPosition().x, 4);
        EXPECT_FLOAT_EQ(m.GetPosition().z, -7);
        const Vector3 s = m.LossyScale();
        EXPECT_NEAR(s.x, scale.x, 1e-5f);
        EXPECT_NEAR(s.y, scale.y, 1e-5f);
        EXPECT_NEAR(s.z, scale.z, 1e-5f);
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_GT(std::abs(Quaternion::Dot(m.Rotation(), rotation)), 1 - 1e-5f) << i;
    }
    // With size 100 and 10 samples the quads are 5 apart: the first is at 50 + 25 = 75, the last
    // at 75 - 9 * 5 = 30.
    EXPECT_FLOAT_EQ((*matrices)[0].GetPosition().y, 75);
    EXPECT_FLOAT_EQ((*matrices)[9].GetPosition().y, 30);
    // The material gets the object's height and the full size of 100, not the half of it that the
    // quads cover.
    EXPECT_FLOAT_EQ(material->GetFloat("_cloudsPosition"), 50);
    EXPECT_FLOAT_EQ(material->GetFloat("_cloudsHeight"), 100);
}

TEST_F(CloudsVolumeTest, TheColumnFollowsWorldUpNotTheObjectsUp) {
    // This turn lays the object's own up axis along z. A column that followed it would put the 25
    // into z, not into y.
    object->GetTransform().SetRotation(Quaternion::Euler(90, 0, 0));
    Enable();
    const auto* matrices = Drawn();
    ASSERT_NE(matrices, nullptr);
    EXPECT_FLOAT_EQ((*matrices)[0].GetPosition().y, 25);
    EXPECT_FLOAT_EQ((*matrices)[0].GetPosition().z, 0);
}

TEST_F(CloudsVolumeTest, MovingTheObjectChangesNothingUntilItIsEnabledAgain) {
    object->GetTransform().SetPosition({0, 50, 0});
    Enable();
    object->GetTransform().SetPosition({0, 80, 0});
    // The old height still counts: 50 + 25 = 75. After enabling again it is 80 + 25 = 105, and the
    // material's position is renewed together with the quads.
    EXPECT_FLOAT_EQ(Drawn()->front().GetPosition().y, 75);
    EXPECT_FLOAT_EQ(material->GetFloat("_cloudsPosition"), 50);
    volume->SetEnabled(false);
    volume->SetEnabled(true);
    EXPECT_FLOAT_EQ(Drawn()->front().GetPosition().y, 105);
    EXPECT_FLOAT_EQ(material->GetFloat("_cloudsPosition"), 80);
}

TEST_F(CloudsVolumeTest, CountsOutsideWhatWasPreparedDrawNothingOrWhatExists) {
    // Zero samples at enabling prepare no quads, so raising the count later has nothing to draw
    // until the component is enabled again.
    volume->volumeSamples = 0;
    Enable();
    EXPECT_EQ(Drawn(), nullptr);
    volume->volumeSamples = 4;
    EXPECT_EQ(Drawn(), nullptr) << "the quads are made at enabling";
    volume->SetEnabled(false);
    volume->SetEnabled(true);
    ASSERT_NE(Drawn(), nullptr);
    // The draw uses the smaller of the prepared and the requested count: 4 prepared and 30
    // requested give 4, and 2 requested give 2.
    volume->volumeSamples = 30;
    EXPECT_EQ(Drawn()->size(), 4u) << "grown while enabled: what was made";
    volume->volumeSamples = 2;
    EXPECT_EQ(Drawn()->size(), 2u);
}

TEST_F(CloudsVolumeTest, WithoutInstancingOrItsAssetsNothingIsDrawn) {
    runtime().Device().supportsInstancing = false;
    Enable();
    EXPECT_EQ(Drawn(), nullptr);
    // The setup is skipped as a whole, so the material does not receive its values either.
    EXPECT_FALSE(material->HasProperty("_cloudsPosition"));
    // Support that returns later does not help by itself, because the quads are made at enabling.
    runtime().Device().supportsInstancing = true;
    EXPECT_EQ(Drawn(), nullptr) << "nothing was prepared at enabling";
    volume->quadMesh = {};
    volume->SetEnabled(false);
    volume->SetEnabled(true);
    EXPECT_EQ(Drawn(), nullptr);
    // The mesh is still absent here, so this case has neither mesh nor material. Both cases must
    // pass without a log line.
    volume->cloudsMaterial = {};
    volume->SetEnabled(false);
    volume->SetEnabled(true);
    EXPECT_EQ(Drawn(), nullptr);
    EXPECT_TRUE(log().Lines().empty()) << DumpLog();
}

}  // namespace
