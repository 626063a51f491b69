/*
 * Checks the two ways PlanarShadow draws its shadows. In CommonBuffer mode, renderers are added by
 * hand and recorded as draws in a command buffer that a pass replays; in Feature mode, a pass
 * draws whole layers with the shadow material and nothing is recorded. Both passes reach the
 * camera through the static list kept by CustomRenderFeature, so enabling must show a pass once
 * and disabling must take it out. The tests also follow the lifetime of material, pass and buffer,
 * which are made once in play mode but replaced at each enabling while editing.
 */
#include "scene_effects/PlanarShadow.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Errors.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "render/CommandBufferPass.h"
#include "render/CustomRenderFeature.h"
#include "support/RenderTest.h"

namespace {

using namespace Engine;
using Package::RenderExtension::CommandBufferPass;
using Package::RenderExtension::CustomRenderFeature;
using Package::SceneEffect::PlanarShadow;
using ShadowEnum = PlanarShadow::ShadowEnum;

// Layer numbers, not masks; a mask needs the shift, so layer 9 becomes 1 << 9 = 512.
constexpr int32_t kCasterLayer = 9;
constexpr int32_t kOtherLayer = 4;

// Gives the renderer the custom feature and a camera, since passes shown through the feature need
// both to run in a frame.
class PlanarShadowTest : public Kovra::Testing::RenderTest {
protected:
    PlanarShadowTest() {
        PipelineRendererData data;
        data.features = {std::make_shared<CustomRenderFeature>()};
        UseRenderer(std::move(data));
        MakeCamera("Cam");
        shadowShader = MakeShader("PlanarShadow", {""});
        lit = Material::Create(MakeShader("Lit", {"PipelineForward"}));
    }
    // The shown passes are reached through static functions and belong to no single test, so the
    // feature is shut down after each one to keep a leftover pass out of the next.
    ~PlanarShadowTest() override { CustomRenderFeature::ShutDown(); }

    // The object stays inactive until type, shader and mask are set, because material and pass are
    // built from them at enabling. With `enabled` false, activation does not enable the component,
    // and a test can look at the state before anything is made.
    Ref<PlanarShadow> MakeShadow(ShadowEnum type, int32_t mask = 1 << kCasterLayer, bool enabled = true) {
        auto object = runtime().CreateObject("Shadow");
        // Differs from both caster layers, so a test can tell the component's own layer from the
        // layers in its mask.
        object->SetLayer(6);
        object->SetActive(false);
        auto shadow = object->Add<PlanarShadow>();
        shadow->type = type;
        shadow->shadowShader = shadowShader;
        shadow->layerMask = mask;
        shadow->SetEnabled(enabled);
        object->SetActive(true);
        return shadow;
    }
    // Uses one lit material for all slots and as many sub-meshes as materials, so the number of
    // expected draws equals `materials`.
    Ref<MeshRenderer> Caster(const std::string& name, int32_t layer = kCasterLayer, int32_t materials = 1,
                             const Ref<SceneObject>& parent = {}) {
        return MakeRenderer(name, layer, std::vector<Ref<Material>>(static_cast<size_t>(materials), lit), materials,
                            parent);
    }
    // (renderer name, sub-mesh) of each recorded draw.
    static std::vector<std::pair<std::string, int32_t>> Draws(const CommandBuffer& cmd) {
        std::vector<std::pair<std::string, int32_t>> out;
        for (const auto& c : cmd.Commands())
            if (auto* d = std::get_if<DrawRendererCmd>(&c)) out.emplace_back(d->renderer->Owner().Name(), d->subMesh);
        return out;
    }
    // Counts instead of only searching, so a pass that was shown twice is caught too.
    static size_t TimesShown(const std::shared_ptr<RenderPass>& pass) {
        size_t n = 0;
        for (const auto& p : CustomRenderFeature::ShownPasses()) n += p == pass;
        return n;
    }

    Ref<Shader> shadowShader;
    Ref<Material> lit;
};

using Recorded = std::vector<std::pair<std::string, int32_t>>;

// The walk through the children stops at the first renderer outside the mask. A has three
// sub-meshes and gives three draws, B is on another layer and ends the walk, and C is never
// reached although its layer fits. The order of children therefore decides what casts a shadow.
TEST_F(PlanarShadowTest, AddShadowRecordsRenderersInHierarchyOrderUpToTheFirstOutsideTheMask) {
    auto shadow = MakeShadow(ShadowEnum::CommonBuffer);
    auto root = runtime().CreateObject("Root");
    root->SetLayer(kCasterLayer);
    Caster("A", kCasterLayer, 3, root);
    Caster("B", kOtherLayer, 1, root);
    Caster("C", kCasterLayer, 1, root);
    shadow->AddShadow(root, false);
    EXPECT_EQ(Draws(*shadow->Buffer()), (Recorded{{"A", 0}, {"A", 1}, {"A", 2}}));
    for (const auto& c : shadow->Buffer()->Commands()) {
        const auto& d = std::get<DrawRendererCmd>(c);
        EXPECT_EQ(d.material, shadow->ShadowMaterial());
        EXPECT_EQ(d.pass, -1) << "every pass";
    }
    EXPECT_EQ(shadow->ShadowRenderers().size(), 1u);
    // Adding the same root again must not double the draws: the count stays at 3, not 6.
    shadow->AddShadow(root, false);
    EXPECT_EQ(Draws(*shadow->Buffer()).size(), 3u) << "the same renderer is recorded once";
}

// When the very first renderer fails the mask, a fitting child below it is not reached either. A
// mask of 0 contains no layer, so it refuses every caster.
TEST_F(PlanarShadowTest, AFirstRendererOutsideTheMaskOrAnEmptyMaskAddsNothing) {
    auto outside = Caster("Outside", kOtherLayer);
    Caster("Inside", kCasterLayer, 1, outside->GetSceneObject());
    auto shadow = MakeShadow(ShadowEnum::CommonBuffer);
    shadow->AddShadow(outside->GetSceneObject(), true);
    EXPECT_EQ(shadow->Buffer()->Size(), 0u);
    auto empty = MakeShadow(ShadowEnum::CommonBuffer, 0);
    empty->AddShadow(Caster("Caster")->GetSceneObject(), false);
    EXPECT_EQ(empty->Buffer()->Size(), 0u);
    EXPECT_TRUE(empty->ShadowRenderers().empty());
}

// The second argument decides whether inactive children count. The second call finds Root already
// recorded and adds Hidden alone, so calls with different flags can be combined.
TEST_F(PlanarShadowTest, InactiveRenderersAreRecordedOnlyWhenAsked) {
    auto shadow = MakeShadow(ShadowEnum::CommonBuffer);
    auto root = Caster("Root");
    auto hidden = Caster("Hidden", kCasterLayer, 1, root->GetSceneObject());
    hidden->Owner().SetActive(false);
    shadow->AddShadow(root->GetSceneObject(), false);
    EXPECT_EQ(Draws(*shadow->Buffer()), (Recorded{{"Root", 0}}));
    shadow->AddShadow(root->GetSceneObject(), true);
    EXPECT_EQ(Draws(*shadow->Buffer()), (Recorded{{"Root", 0}, {"Hidden", 0}}));
}

// Adding appends to the buffer, while a flush records everything again from the end of the
// renderer list to its start. The list itself is not reversed, so a second flush gives the same
// order and does not flip it back.
TEST_F(PlanarShadowTest, AFlushReversesTheOrderAndDropsDestroyedRenderers) {
    auto shadow = MakeShadow(ShadowEnum::CommonBuffer);
    auto a = Caster("A");
    auto b = Caster("B");
    auto c = Caster("C");
    for (const auto& r : {a, b, c}) shadow->AddShadow(r->GetSceneObject(), false);
    EXPECT_EQ(Draws(*shadow->Buffer()), (Recorded{{"A", 0}, {"B", 0}, {"C", 0}}));
    shadow->FlushShadow();
    EXPECT_EQ(Draws(*shadow->Buffer()), (Recorded{{"C", 0}, {"B", 0}, {"A", 0}}));
    runtime().DestroyNow(b->GetSceneObject());
    // The buffer still holds the draw of the destroyed renderer; it is the flush that drops it,
    // from the buffer and from the list.
    EXPECT_EQ(shadow->Buffer()->Size(), 3u) << "kept until the next flush";
    shadow->FlushShadow();
    EXPECT_EQ(Draws(*shadow->Buffer()), (Recorded{{"C", 0}, {"A", 0}}));
    EXPECT_EQ(shadow->ShadowRenderers(), (std::vector<Ref<Renderer>>{a, c})) << "the list keeps its order";
    // Removing also records the buffer again without the removed renderer, so no separate flush is
    // needed.
    shadow->RemoveShadow(a->GetSceneObject(), false);
    EXPECT_EQ(Draws(*shadow->Buffer()), (Recorded{{"C", 0}}));
}

// Two frames are rendered to show that replaying does not use up the recorded draws. The caster
// has two sub-meshes, so each frame has two.
TEST_F(PlanarShadowTest, TheCommandBufferPassReplaysTheRecordedDrawsForItsCameras) {
    auto shadow = MakeShadow(ShadowEnum::CommonBuffer);
    shadow->AddShadow(Caster("A", kCasterLayer, 2)->GetSceneObject(), false);
    for (int frame = 0; frame < 2; ++frame) {
        Tick();
        const auto& cam = Rendered("Cam");
        const int32_t pass = cam.PassIndex("CommandBufferPass");
        ASSERT_GE(pass, 0);
        EXPECT_EQ(cam.Commands<DrawRendererCmd>(pass).size(), 2u);
        EXPECT_EQ(cam.passes[static_cast<size_t>(pass)].event, 500);
    }
    ASSERT_NE(CustomRenderFeature::LayerOf(shadow->Pass()), nullptr);
    EXPECT_EQ(*CustomRenderFeature::LayerOf(shadow->Pass()), 6) << "the component's own layer";
}

// In Feature mode the mask alone selects what is drawn, so adding single renderers is refused with
// an error and leaves no list and no buffer. Flushing and removing are accepted and do nothing.
TEST_F(PlanarShadowTest, FeatureModeRefusesAddShadowAndDrawsTheLayersWithTheShadowMaterial) {
    auto shadow = MakeShadow(ShadowEnum::Feature);
    auto caster = Caster("A");
    shadow->AddShadow(caster->GetSceneObject(), false);
    ASSERT_FALSE(log().Lines().empty());
    EXPECT_EQ(log().Lines().back().level, LogLevel::Error);
    // The message starts with the name of the mode; for a value without a name, the number takes
    // its place.
    EXPECT_EQ(log().Lines().back().text, "===Feature不支持AddShadow======");
    EXPECT_TRUE(shadow->ShadowRenderers().empty());
    EXPECT_FALSE(shadow->Buffer());
    shadow->FlushShadow();
    shadow->RemoveShadow(caster->GetSceneObject(), true);

    // The cast also proves which kind of pass this mode creates. The pass shares the component's
    // material, so later changes to its height or alpha reach the drawing without a new pass.
    auto pass = std::dynamic_pointer_cast<RenderObjectsPass>(shadow->Pass());
    ASSERT_TRUE(pass);
    EXPECT_EQ(pass->ProfilingName(), "");
    EXPECT_EQ(pass->overrideMaterial, shadow->ShadowMaterial());
    EXPECT_EQ(pass->filteringSettings.layerMask, 1 << kCasterLayer);
    EXPECT_FALSE(pass->CameraSettings().overrideCamera);
}

// The queue setting is not a strict choice between two groups: Opaque draws the solid caster only,
// while Transparent draws both. The object outside the mask is drawn in neither case.
TEST_F(PlanarShadowTest, TheFeaturePassTakesTheOpaqueQueuesOrAllOfThem) {
    auto opaqueMaterial = Material::Create(MakeShader("Opaque", {"PipelineForward"}, Shader::kGeometryQueue));
    auto transparentMaterial = Material::Create(MakeShader("Glass", {"PipelineForward"}, Shader::kTransparentQueue));
    MakeRenderer("Solid", kCasterLayer, {opaqueMaterial});
    MakeRenderer("Glass", kCasterLayer, {transparentMaterial});
    MakeRenderer("Elsewhere", kOtherLayer, {opaqueMaterial});
    const struct {
        RenderQueueType queue;
        std::vector<std::string> drawn;
    } cases[] = {{RenderQueueType::Opaque, {"Solid"}}, {RenderQueueType::Transparent, {"Solid", "Glass"}}};
    for (const auto& c : cases) {
        auto object = runtime().CreateObject("Shadow");
        object->SetActive(false);
        auto shadow = object->Add<PlanarShadow>();
        shadow->shadowShader = shadowShader;
        shadow->layerMask = 1 << kCasterLayer;
        shadow->renderQueueType = c.queue;
        object->SetActive(true);
        Tick();
        const auto& cam = Rendered("Cam");
        const int32_t pass = cam.PassIndex("RenderObjectsPass");
        ASSERT_GE(pass, 0);
        const auto lists = cam.Commands<DrawListCmd>(pass);
        ASSERT_EQ(lists.size(), 1u);
        EXPECT_EQ(lists[0]->overrideMaterial, shadow->ShadowMaterial());
        std::vector<std::string> drawn;
        for (const auto& item : lists[0]->items) {
            drawn.push_back(item.renderer->Owner().Name());
            // Each item must use the shadow material, not the one its renderer carries.
            EXPECT_EQ(item.material, shadow->ShadowMaterial());
        }
        EXPECT_EQ(drawn, c.drawn);
        // The shadow of this case has to be gone before the next one starts, or its pass would
        // still be shown and could be the one found by name.
        runtime().DestroyNow(object);
        Tick();
    }
}

// The fields are set before activation, since enabling copies them into the new material.
// Directions and offsets have three components and arrive as vectors with w = 0.
TEST_F(PlanarShadowTest, TheMaterialCarriesTheShadowValuesAndIsHiddenAndNeverSaved) {
    auto object = runtime().CreateObject("Shadow");
    object->SetActive(false);
    auto shadow = object->Add<PlanarShadow>();
    shadow->shadowShader = shadowShader;
    shadow->shadowCol = Color(0.1f, 0.2f, 0.3f, 0.5f);
    shadow->ShadowPlane = Vector4(0, 1, 0, 0.25f);
    shadow->ShadowProjDir = Vector3(1, -2, 3);
    shadow->ShadowOffset = Vector3(4, 5, 6);
    shadow->OffsetFactor = -3;
    object->SetActive(true);
    const auto& m = shadow->ShadowMaterial();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetShader(), shadowShader);
    EXPECT_EQ(m->GetHideFlags(), HideFlags::HideAndDontSave);
    EXPECT_EQ(m->GetColor("_ShadowColor"), Color(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(m->GetVector("_ShadowPlane"), (Vector4{0, 1, 0, 0.25f}));
    EXPECT_EQ(m->GetVector("_ShadowProjDir"), (Vector4{1, -2, 3, 0}));
    EXPECT_EQ(m->GetVector("_ShadowOffset"), (Vector4{4, 5, 6, 0}));
    EXPECT_FLOAT_EQ(m->GetFloat("_OffsetFactor"), -3);
    EXPECT_TRUE(m->IsKeywordEnabled("WORLD_POS"));
    shadow->isWorldPos = false;
    auto second = MakeShadow(ShadowEnum::Feature);
    second->isWorldPos = false;
    runtime().App().isPlaying = false;
    // The keyword is chosen when the material is made. Changing the flag alone is not enough, so
    // the component is enabled again while editing, where that builds a new material.
    second->SetEnabled(false);
    second->SetEnabled(true);
    EXPECT_FALSE(second->ShadowMaterial()->IsKeywordEnabled("WORLD_POS"));
}

// Height and alpha may be set before the first enabling. They are kept in the component's fields,
// height as w of the plane and alpha in the colour, and reach the material once it exists. Adding
// a renderer that early is ignored without a log entry and is not remembered.
TEST_F(PlanarShadowTest, HeightAndAlphaAreWrittenUnchangedAndNeedNoMaterialYet) {
    auto shadow = MakeShadow(ShadowEnum::CommonBuffer, 1 << kCasterLayer, false);
    shadow->SetShadowHeight(2.5f);
    shadow->SetShadowAlpha(0.4f);
    shadow->AddShadow(Caster("A")->GetSceneObject(), false);
    shadow->FlushShadow();
    shadow->RemoveShadow(runtime().CreateObject("X"), false);
    EXPECT_FALSE(shadow->ShadowMaterial());
    EXPECT_TRUE(shadow->ShadowRenderers().empty());
    shadow->ShadowPlane.x = 0.5f;
    shadow->SetEnabled(true);
    // Only w comes from the height call. The x set directly and the default y of 1 must survive
    // it.
    EXPECT_EQ(shadow->ShadowMaterial()->GetVector("_ShadowPlane"), (Vector4{0.5f, 1, 0, 2.5f}));
    EXPECT_FLOAT_EQ(shadow->ShadowMaterial()->GetColor("_ShadowColor").a, 0.4f);
    // With a material present, the call writes through at once, with no new enabling.
    shadow->SetShadowHeight(-1.5f);
    EXPECT_EQ(shadow->ShadowMaterial()->GetVector("_ShadowPlane"), (Vector4{0.5f, 1, 0, -1.5f})) << "not negated";
    EXPECT_TRUE(log().Lines().empty()) << DumpLog();
}

// The target's height becomes w of the plane, in the field and in the material, on every frame. A
// negative height is included to show that the sign is kept.
TEST_F(PlanarShadowTest, ThePlaneFollowsItsTargetEveryFrame) {
    auto shadow = MakeShadow(ShadowEnum::Feature);
    auto target = runtime().CreateObject("Target");
    shadow->FollowTargetTrans = target;
    for (float y : {1.0f, 3.5f, -2.0f}) {
        target->GetTransform().SetPosition({7, y, 1});
        Tick();
        EXPECT_FLOAT_EQ(shadow->ShadowPlane.w, y);
        EXPECT_FLOAT_EQ(shadow->ShadowMaterial()->GetVector("_ShadowPlane").w, y);
    }
    // Once the target is destroyed the last height stays, -2 here; it does not fall back to the
    // starting plane.
    runtime().DestroyNow(target);
    Tick();
    EXPECT_FLOAT_EQ(shadow->ShadowPlane.w, -2);
}

// Switching a shadow off and on during play must be cheap and must keep references valid, so the
// same material, pass and buffer come back. In Feature mode the buffer is empty both times, which
// the same comparison covers.
TEST_F(PlanarShadowTest, InPlayModeMaterialAndPassAreMadeOnceAndShownWhileEnabled) {
    for (ShadowEnum type : {ShadowEnum::Feature, ShadowEnum::CommonBuffer}) {
        auto shadow = MakeShadow(type);
        const auto material = shadow->ShadowMaterial();
        const auto pass = shadow->Pass();
        const auto buffer = shadow->Buffer();
        EXPECT_EQ(TimesShown(pass), 1u);
        for (int i = 0; i < 3; ++i) {
            shadow->SetEnabled(false);
            EXPECT_EQ(TimesShown(pass), 0u);
            shadow->SetEnabled(true);
            EXPECT_EQ(TimesShown(pass), 1u);
        }
        EXPECT_EQ(shadow->ShadowMaterial(), material);
        EXPECT_EQ(shadow->Pass(), pass);
        EXPECT_EQ(shadow->Buffer(), buffer);
        // Destruction is deferred in play mode, so the material lives until the tick ends the
        // frame. The test keeps its own pointer to the pass and can still look for it in the shown
        // list afterwards.
        runtime().Destroy(shadow->GetSceneObject());
        EXPECT_TRUE(material) << "destroyed at the end of the frame";
        Tick();
        EXPECT_FALSE(material);
        EXPECT_EQ(TimesShown(pass), 0u);
    }
}

// Editing rebuilds the material at every enabling so that changed fields take effect. Each rebuild
// must destroy the one before, or they would pile up: four are made here and one is alive at the
// end.
TEST_F(PlanarShadowTest, WhileEditingEachEnablingReplacesTheMaterialAndDestroysTheOldOne) {
    runtime().App().isPlaying = false;
    auto shadow = MakeShadow(ShadowEnum::Feature);
    std::vector<Ref<Material>> made{shadow->ShadowMaterial()};
    for (int i = 0; i < 3; ++i) {
        shadow->SetEnabled(false);
        shadow->SetEnabled(true);
        made.push_back(shadow->ShadowMaterial());
    }
    size_t alive = 0;
    for (const auto& m : made) alive += static_cast<bool>(m);
    EXPECT_EQ(alive, 1u);
    EXPECT_TRUE(made.back());
    // Comparing the whole list, not just searching it, shows that the passes of earlier enablings
    // are gone as well.
    EXPECT_EQ(CustomRenderFeature::ShownPasses(), (std::vector<std::shared_ptr<RenderPass>>{shadow->Pass()}));
    Tick();
    runtime().DestroyNow(shadow->GetSceneObject());
    EXPECT_FALSE(made.back()) << "destroyed at once while editing";
}

// The renderer list outlives the rebuild, and the new buffer is filled from it. As with a flush
// the order is reversed, so B with its two sub-meshes comes before A. Reusing the old draws would
// leave them pointing at the destroyed material.
TEST_F(PlanarShadowTest, WhileEditingTheNewBufferStillDrawsTheRecordedRenderers) {
    runtime().App().isPlaying = false;
    auto shadow = MakeShadow(ShadowEnum::CommonBuffer);
    shadow->AddShadow(Caster("A")->GetSceneObject(), false);
    shadow->AddShadow(Caster("B", kCasterLayer, 2)->GetSceneObject(), false);
    const auto oldBuffer = shadow->Buffer();
    shadow->SetEnabled(false);
    shadow->SetEnabled(true);
    ASSERT_TRUE(shadow->Buffer());
    EXPECT_NE(shadow->Buffer(), oldBuffer);
    EXPECT_FALSE(oldBuffer) << "the earlier buffer is released";
    EXPECT_EQ(Draws(*shadow->Buffer()), (Recorded{{"B", 0}, {"B", 1}, {"A", 0}}));
    for (const auto& c : shadow->Buffer()->Commands())
        EXPECT_EQ(std::get<DrawRendererCmd>(c).material, shadow->ShadowMaterial()) << "drawn with the new material";
    auto pass = std::dynamic_pointer_cast<CommandBufferPass>(shadow->Pass());
    ASSERT_TRUE(pass);
    // The pass must hold the new buffer and nothing else; the released one may not be replayed.
    EXPECT_EQ(pass->Commands(), (std::vector<Ref<CommandBuffer>>{shadow->Buffer()}));
    Tick();
    EXPECT_EQ(Rendered("Cam").Commands<DrawRendererCmd>(Rendered("Cam").PassIndex("CommandBufferPass")).size(), 3u);
}

// Calls OnEnable on a component that is already enabled, so no disabling comes between to hide the
// first pass. Enabling has to take the old pass out itself before it shows the new one.
TEST_F(PlanarShadowTest, EnablingTwiceWhileEditingLeavesOnlyTheNewPassShown) {
    runtime().App().isPlaying = false;
    auto shadow = MakeShadow(ShadowEnum::CommonBuffer);
    shadow->AddShadow(Caster("A")->GetSceneObject(), false);
    shadow->OnEnable();
    EXPECT_EQ(CustomRenderFeature::ShownPasses(), (std::vector<std::shared_ptr<RenderPass>>{shadow->Pass()}));
    Tick();  // no draw with a destroyed material
}

// The component is created disabled and OnEnable is called directly, so the exception comes
// straight to the test. Adding a renderer is refused in this state too, as only CommonBuffer mode
// accepts it.
TEST_F(PlanarShadowTest, AnUnknownModeThrowsAtEnabling) {
    auto shadow = MakeShadow(static_cast<ShadowEnum>(2), 1 << kCasterLayer, false);
    EXPECT_THROW(shadow->OnEnable(), ArgumentOutOfRangeError);
    shadow->AddShadow(Caster("A")->GetSceneObject(), false);
    EXPECT_EQ(log().Lines().back().text, "===2不支持AddShadow======");
}

}  // namespace
