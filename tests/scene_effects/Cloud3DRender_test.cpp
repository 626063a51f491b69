/*
 * Checks how Cloud3DRender replaces an object's ordinary rendering with one instanced draw per
 * frame. Enabling builds the matrices and a visibility group; every frame the distance to the main
 * camera picks a layer count from the lod table, and a hidden sphere suppresses the draw. The
 * fixture sets up the camera and one shared material, makes clouds on demand, and reads the draws
 * recorded for the frame just run. Tests therefore run a frame before they look at the draws.
 */
#include "scene_effects/Cloud3DRender.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/render/Shader.h"
#include "support/RenderTest.h"
#include "support/SceneJson.h"

namespace {

using namespace Engine;
using Kovra::Testing::InstantiateJson;
using Package::SceneEffect::Cloud3DRender;

class Cloud3DRenderTest : public Kovra::Testing::RenderTest {
protected:
    // The tag is what makes this camera the main one. The material is shared by the clouds of a
    // test, so a flag set on it by one cloud is seen by the next.
    Cloud3DRenderTest() {
        main = MakeCamera("Main", "MainCamera");
        material = Material::Create(MakeShader("Cloud", {"PipelineForward"}));
    }

    // A cloud object `distance` in front of the main camera.
    Ref<Cloud3DRender> MakeCloud(float distance, std::vector<Cloud3DRender::Lod> lod = {}, int32_t layerLimit = 10) {
        // Overwritten by every call, so it refers to the cloud made last.
        renderer = MakeRenderer("Cloud", 0, {material});
        auto object = renderer->GetSceneObject();
        object->GetTransform().SetPosition({0, 0, distance});
        // The component sets itself up on being enabled, so the object stays inactive until the
        // lod table and the limit are in place.
        object->SetActive(false);
        auto cloud = object->Add<Cloud3DRender>();
        cloud->lod = std::move(lod);
        cloud->LayerLimit = layerLimit;
        object->SetActive(true);
        return cloud;
    }
    // The instanced draws of the frame just run.
    const std::vector<InstancedDrawRecord>& Draws() { return capture().InstancedDraws(); }
    // Runs one frame and returns the number of instances in its draw, or 0 when nothing was drawn.
    // More than one draw is reported as a failure, so use it with a single cloud.
    int32_t DrawnLayers() {
        Tick();
        if (Draws().empty()) return 0;
        EXPECT_EQ(Draws().size(), 1u);
        return static_cast<int32_t>(Draws().front().matrices.size());
    }

    CameraRig main;
    Ref<Material> material;
    Ref<MeshRenderer> renderer;
};

TEST_F(Cloud3DRenderTest, TheLayerCountComesFromTheFirstLodEntriesNotFartherThanTheCamera) {
    // With this table, distance 99 passes the entry at 50 and stops at the one at 100, giving 6
    // layers. Equality counts as reached, so 50 already gives 6 and 100 gives 3. Below 50 no entry
    // applies and the limit of 10 is used.
    const std::vector<Cloud3DRender::Lod> ordered{{50, 6}, {100, 3}};
    const struct {
        std::vector<Cloud3DRender::Lod> lod;
        float distance;
        int32_t layers;
    } cases[] = {
        {ordered, 30, 10},
        {ordered, 50, 6},
        {ordered, 99, 6},
        {ordered, 100, 3},
        {ordered, 150, 3},
        {{}, 150, 10},
        // The walk stops at the first farther entry, even when a nearer one follows.
        {{{200, 4}, {10, 2}}, 50, 10},
        {{{10, 4}, {200, 2}, {20, 7}}, 50, 4},
    };
    for (const auto& c : cases) {
        auto cloud = MakeCloud(c.distance, c.lod);
        Tick();
        ASSERT_EQ(Draws().size(), 1u) << "distance " << c.distance;
        const auto& draw = Draws().front();
        EXPECT_EQ(static_cast<int32_t>(draw.matrices.size()), c.layers) << "distance " << c.distance;
        ASSERT_TRUE(draw.properties.has_value());
        // The factor is the reciprocal of the layers really drawn: 6 layers give 1/6.
        EXPECT_FLOAT_EQ(draw.properties->GetFloat(ShaderIds::Get("_ClipFactor")), 1.0f / static_cast<float>(c.layers));
        // The cloud must go before the next case, or its draw would be counted as well.
        runtime().DestroyNow(cloud->GetSceneObject());
    }
}

TEST_F(Cloud3DRenderTest, EachFrameDrawsCopiesOfTheObjectMatrixWithTheSharedMeshAndMaterial) {
    auto cloud = MakeCloud(40);
    auto object = cloud->GetSceneObject();
    object->GetTransform().SetRotation(Quaternion::Euler(0, 30, 0));
    // The matrices were built when the cloud was enabled, before the rotation, so they have to be
    // rebuilt for the new rotation to show.
    cloud->InitMatrixAry();
    Tick();
    ASSERT_EQ(Draws().size(), 1u);
    const auto& draw = Draws().front();
    EXPECT_EQ(draw.mesh, object->Get<MeshFilter>()->SharedMesh());
    EXPECT_EQ(draw.material, material);
    EXPECT_EQ(draw.subMesh, 0);
    EXPECT_EQ(draw.layer, 0);
    EXPECT_EQ(draw.camera, 0u) << "drawn for every camera";
    EXPECT_EQ(draw.castShadows, static_cast<int32_t>(ShadowCastingMode::On));
    EXPECT_TRUE(draw.receiveShadows);
    // The copies are identical: no instance has an offset of its own in its matrix.
    for (const auto& m : draw.matrices) EXPECT_EQ(m, object->GetTransform().LocalToWorldMatrix());
    // The record covers one frame, so a second frame shows one draw again and not two.
    Tick();
    EXPECT_EQ(Draws().size(), 1u) << "one draw every frame";
}

TEST_F(Cloud3DRenderTest, EnablingSwitchesTheRendererOffAndInstancingOnForGood) {
    auto cloud = MakeCloud(40);
    EXPECT_FALSE(renderer->Enabled());
    // Instancing is a flag of the shared material, and the later checks show that neither
    // disabling nor destroying the component takes it back.
    EXPECT_TRUE(material->EnableInstancing());
    const VisibilityGroup* group = cloud->CullingGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->targetCamera, main.camera);
    cloud->SetEnabled(false);
    EXPECT_FALSE(renderer->Enabled()) << "disabling leaves the renderer off";
    // Destroys the component alone; the object keeps its renderer, which can still be checked.
    runtime().DestroyNow(Ref<Component>(cloud));
    EXPECT_TRUE(group->IsDisposed());
    EXPECT_FALSE(renderer->Enabled());
    EXPECT_TRUE(material->EnableInstancing());
}

TEST_F(Cloud3DRenderTest, AHiddenSphereStopsTheDrawsUntilItIsShownAgain) {
    auto cloud = MakeCloud(40);
    // The component hands out its group as const. The cast lets the test set the visibility of
    // sphere 0 directly, without moving the camera.
    auto* group = const_cast<VisibilityGroup*>(cloud->CullingGroup());
    group->ForceState(0, false);
    EXPECT_EQ(DrawnLayers(), 0);
    group->ForceState(0, true);
    EXPECT_EQ(DrawnLayers(), 10);
}

// Within a frame the draw comes first and the visibility test second, so a change shows one frame
// late. Frame 1 draws 10 layers and then hides the sphere; frame 2 draws none. After the camera
// turns, frame 3 still draws none but shows the sphere again, and frame 4 draws 10.
TEST_F(Cloud3DRenderTest, ACloudBehindTheCameraIsDrawnUntilItsGroupFirstReportsIt) {
    MakeCloud(-40);
    EXPECT_EQ(DrawnLayers(), 10) << "spheres start visible; the test runs after the updates";
    EXPECT_EQ(DrawnLayers(), 0);
    main.object->GetTransform().SetRotation(Quaternion::Euler(0, 180, 0));
    EXPECT_EQ(DrawnLayers(), 0) << "shown again by this frame's test, drawn from the next";
    EXPECT_EQ(DrawnLayers(), 10);
}

// Two copies of the position are taken at enabling, one in the instance matrices and one in the
// sphere. InitMatrixAry renews the first alone; disabling and enabling the component brings the
// sphere up to date.
TEST_F(Cloud3DRenderTest, MovingTheObjectMovesNeitherSphereNorInstancesUntilAskedOrReEnabled) {
    auto cloud = MakeCloud(40);
    auto object = cloud->GetSceneObject();
    const Matrix4x4 before = object->GetTransform().LocalToWorldMatrix();
    object->GetTransform().SetPosition({5, 0, 40});
    const Matrix4x4 after = object->GetTransform().LocalToWorldMatrix();
    Tick();
    EXPECT_EQ(Draws().front().matrices.front(), before);
    EXPECT_EQ(cloud->CullingGroup()->Spheres().front().position, (Vector3{0, 0, 40}));
    cloud->InitMatrixAry();
    Tick();
    EXPECT_EQ(Draws().front().matrices.front(), after);
    EXPECT_EQ(cloud->CullingGroup()->Spheres().front().position, (Vector3{0, 0, 40})) << "instances only";
    cloud->SetEnabled(false);
    cloud->SetEnabled(true);
    EXPECT_EQ(cloud->CullingGroup()->Spheres().front().position, (Vector3{5, 0, 40}));
    // The radius was not set in this test, so 10 is the default.
    EXPECT_FLOAT_EQ(cloud->CullingGroup()->Spheres().front().radius, 10);
}

TEST_F(Cloud3DRenderTest, LayerCountsBeyondTheMatrixArrayAreClampedAndNoneDrawsNothing) {
    const struct {
        int32_t lodLayer;
        // At distance 80 the entry at 50 applies, so its layer value is what gets clamped to the
        // ten prepared matrices: 15 becomes 10, while 0 and -3 lead to no draw.
        int32_t drawn;
    } cases[] = {{15, 10}, {10, 10}, {1, 1}, {0, 0}, {-3, 0}};
    for (const auto& c : cases) {
        auto cloud = MakeCloud(80, {{50, c.lodLayer}});
        EXPECT_EQ(DrawnLayers(), c.drawn) << "lod layer " << c.lodLayer;
        // Without a draw there are no properties to read. With one, the factor uses the clamped
        // count, so a lod layer of 15 gives 1/10 and not 1/15.
        if (c.drawn > 0) {
            EXPECT_FLOAT_EQ(Draws().front().properties->GetFloat(ShaderIds::Get("_ClipFactor")),
                            1.0f / static_cast<float>(c.drawn));
        }
        runtime().DestroyNow(cloud->GetSceneObject());
    }
    auto none = MakeCloud(80, {}, 0);
    EXPECT_EQ(DrawnLayers(), 0) << "LayerLimit 0";
}

TEST_F(Cloud3DRenderTest, WithoutAMainCameraTheLimitIsDrawnAndNothingIsCulled) {
    // The tag is removed before the cloud is enabled, so the component finds no main camera and
    // its group gets no target.
    main.object->SetTag("Untagged");
    auto cloud = MakeCloud(500, {{50, 6}});
    EXPECT_TRUE(cloud->CullingGroup()->targetCamera.IsNone());
    // Without a camera there is no distance, so the entry at 50 is not used even though the cloud
    // is at 500. The second frame matters because culling would show its effect one frame late.
    EXPECT_EQ(DrawnLayers(), 10);
    EXPECT_EQ(DrawnLayers(), 10);
}

TEST_F(Cloud3DRenderTest, AGoneCameraFallsBackToTheLimit) {
    auto cloud = MakeCloud(500, {{50, 6}});
    // With the camera present, distance 500 selects the 6 layers of the lod entry; after the
    // camera is destroyed the count returns to the limit of 10.
    EXPECT_EQ(DrawnLayers(), 6);
    runtime().DestroyNow(main.object);
    EXPECT_EQ(DrawnLayers(), 10);
}

TEST_F(Cloud3DRenderTest, WithoutInstancingTheRendererKeepsDrawingAndNothingIsSetUp) {
    // Switched off before the cloud is enabled. The component must then leave the renderer alone,
    // or the object would vanish, with no instanced draw to replace it.
    runtime().Device().supportsInstancing = false;
    auto cloud = MakeCloud(40);
    EXPECT_TRUE(renderer->Enabled());
    EXPECT_FALSE(material->EnableInstancing());
    EXPECT_EQ(cloud->CullingGroup(), nullptr);
    EXPECT_EQ(DrawnLayers(), 0);
    runtime().DestroyNow(Ref<Component>(cloud));
    EXPECT_TRUE(renderer->Enabled());
}

TEST_F(Cloud3DRenderTest, WithoutAMeshRendererItDoesNothingAlsoWhenDestroyed) {
    // An object with no renderer at all: enabling, a frame and the destruction must all pass
    // without a log line.
    auto object = runtime().CreateObject("Bare");
    auto cloud = object->Add<Cloud3DRender>();
    EXPECT_EQ(cloud->CullingGroup(), nullptr);
    EXPECT_EQ(DrawnLayers(), 0);
    runtime().DestroyNow(object);
    EXPECT_TRUE(log().Lines().empty()) << DumpLog();
}

TEST_F(Cloud3DRenderTest, TheStepTableIsPublishedOncePerProcessForEveryCloud) {
    for (int i = 0; i < 3; ++i) MakeCloud(40.0f + static_cast<float>(i));
    EXPECT_EQ(capture().GlobalWrites("_ClipStep"), 1u);
    const auto* steps = graphics().Globals().Values().Get<std::vector<float>>(ShaderIds::Get("_ClipStep"));
    ASSERT_NE(steps, nullptr);
    std::vector<float> expected;
    // The table holds the whole numbers from 1 to 20 as floats, although these clouds have a limit
    // of 10 layers.
    for (int i = 1; i <= 20; ++i) expected.push_back(static_cast<float>(i));
    EXPECT_EQ(*steps, expected);
    Tick();
    MakeCloud(60);
    // The write count restarts with the frame, so 0 means that the cloud made after the Tick did
    // not send the table again.
    EXPECT_EQ(capture().GlobalWrites("_ClipStep"), 0u);
}

TEST_F(Cloud3DRenderTest, ASceneSetsTheLimitTheTableAndTheSphereRadius) {
    // Field names in the scene text must match those of the component; the lod entries are read as
    // objects with a distance and a layer.
    auto object = InstantiateJson(runtime(), R"({"objects": [
        {"name": "Cloud", "components": [{"type": "Cloud3DRender", "fields": {
            "LayerLimit": 12, "cullingSphereRadius": 25,
            "lod": [{"distance": 50, "layer": 6}, {"distance": 100, "layer": 3}]}}]}]})");
    auto cloud = object->Get<Cloud3DRender>();
    ASSERT_TRUE(cloud);
    EXPECT_EQ(cloud->LayerLimit, 12);
    EXPECT_FLOAT_EQ(cloud->cullingSphereRadius, 25);
    ASSERT_EQ(cloud->lod.size(), 2u);
    EXPECT_FLOAT_EQ(cloud->lod[1].distance, 100);
    EXPECT_EQ(cloud->lod[1].layer, 3);
    EXPECT_TRUE(log().Lines().empty()) << DumpLog();
}

}  // namespace
