/*
 * Checks that CommandRenderer records a draw with its override material for the renderers below
 * its object and shows the result as a CommandBufferPass. The buffer is built at the first enable
 * or in ReInit, and later enables show the same pass again. When hideRender is set, building also
 * disables the original renderers, and disabling the component brings them back.
 */
#include "render/CommandRenderer.h"

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "render/CustomRenderFeature.h"
#include "support/RenderTest.h"

namespace {

using namespace Engine;
using Package::RenderExtension::CommandRenderer;
using Package::RenderExtension::CustomRenderFeature;

class CommandRendererTest : public Kovra::Testing::RenderTest {
protected:
    CommandRendererTest() {
        PipelineRendererData data;
        data.features = {std::make_shared<CustomRenderFeature>()};
        UseRenderer(std::move(data));
        MakeCamera("Cam");
        overrideMaterial = Material::Create(MakeShader("Outline", {"", ""}));
        shared = Material::Create(MakeShader("Lit", {"PipelineForward"}));
        root = runtime().CreateObject("Root");
        // Matches the 1 << 3 mask used by the tests.
        root->SetLayer(3);
    }
    ~CommandRendererTest() override { CustomRenderFeature::ShutDown(); }

    // Root with two children: three shared materials and one.
    void BuildChildren() {
        // The children are on layer 9, unlike Root's 3, so the tests can tell which object's layer
        // is compared with the mask.
        a = MakeRenderer("A", 9, {shared, shared, shared}, 3, root);
        b = MakeRenderer("B", 9, {shared}, 1, root);
    }
    Ref<CommandRenderer> AddComponent(int32_t mask, bool hide, bool enable = true) {
        // Root is inactive while the fields are set, because the first enable already builds the
        // buffer from them.
        root->SetActive(false);
        auto c = root->Add<CommandRenderer>();
        c->layerMask = mask;
        c->material = overrideMaterial;
        c->hideRender = hide;
        c->SetEnabled(enable);
        root->SetActive(true);
        return c;
    }
    static std::vector<std::pair<ObjectId, int32_t>> Draws(const CommandBuffer& cmd) {
        std::vector<std::pair<ObjectId, int32_t>> out;
        for (const auto& c : cmd.Commands())
            if (auto* d = std::get_if<DrawRendererCmd>(&c)) out.emplace_back(d->renderer->Id(), d->subMesh);
        return out;
    }
    bool PassRuns() {
        Tick();
        return Rendered("Cam").HasPass("CommandBufferPass");
    }

    Ref<Material> overrideMaterial;
    Ref<Material> shared;
    Ref<SceneObject> root;
    Ref<MeshRenderer> a;
    Ref<MeshRenderer> b;
};

TEST_F(CommandRendererTest, DefaultMaskShowsThePassWithAnEmptyBufferAndHidesNothing) {
    BuildChildren();
    // Mask 0 does not contain layer 3, so nothing is recorded and nothing is hidden in spite of
    // hideRender. The pass is shown all the same, just with an empty buffer.
    auto c = AddComponent(0, true);
    ASSERT_NE(c->Pass(), nullptr);
    EXPECT_EQ(c->Buffer()->Size(), 0u);
    EXPECT_TRUE(a->Enabled());
    EXPECT_TRUE(c->HiddenRenderers().empty());
    EXPECT_TRUE(PassRuns());
}

TEST_F(CommandRendererTest, DrawsEverySharedMaterialOfEachRendererInHierarchyOrderWithAllPasses) {
    BuildChildren();
    auto c = AddComponent(1 << 3, false);
    // One draw per shared material, with the material's index as the submesh: A gives 0, 1, 2 and
    // B gives 0.
    EXPECT_EQ(Draws(*c->Buffer()), (std::vector<std::pair<ObjectId, int32_t>>{
                                       {a->Id(), 0}, {a->Id(), 1}, {a->Id(), 2}, {b->Id(), 0}}));
    for (const auto& cmd : c->Buffer()->Commands()) {
        const auto& d = std::get<DrawRendererCmd>(cmd);
        EXPECT_EQ(d.pass, -1);
        EXPECT_EQ(d.material, overrideMaterial);
    }
    // The renderers' own layer (9) is not in the mask: the component's object layer decides.
    EXPECT_TRUE(PassRuns());
    EXPECT_EQ(Rendered("Cam").Commands<DrawRendererCmd>(Rendered("Cam").PassIndex("CommandBufferPass")).size(), 4u);
}

TEST_F(CommandRendererTest, InactiveChildIsNotCollectedAndNoRenderersMeansNoPass) {
    BuildChildren();
    b->Owner().SetActive(false);
    auto c = AddComponent(1 << 3, false);
    EXPECT_EQ(Draws(*c->Buffer()).size(), 3u);

    auto lonely = runtime().CreateObject("Lonely");
    auto d = lonely->Add<CommandRenderer>();
    d->material = overrideMaterial;
    // The component was enabled during Add, before it had a material, so it is built again by
    // hand. What stops the pass now is the lack of renderers.
    d->ReInit();
    EXPECT_EQ(d->Pass(), nullptr);
}

TEST_F(CommandRendererTest, MissingMaterialShowsNothing) {
    BuildChildren();
    root->SetActive(false);
    // The mask and renderers would be enough for a draw here; the material is what is left unset.
    auto c = root->Add<CommandRenderer>();
    c->layerMask = 1 << 3;
    root->SetActive(true);
    EXPECT_EQ(c->Pass(), nullptr);
    EXPECT_TRUE(CustomRenderFeature::ShownPasses().empty());
}

TEST_F(CommandRendererTest, HiddenRenderersComeBackAtDisableAndAreHiddenAgainOnlyByARebuild) {
    BuildChildren();
    auto c = AddComponent(1 << 3, true);
    // Kept to compare identity: enabling again must reuse both objects, while ReInit must replace
    // them.
    const auto firstPass = c->Pass();
    const auto firstBuffer = c->Buffer();
    EXPECT_FALSE(a->Enabled());
    EXPECT_FALSE(b->Enabled());

    c->SetEnabled(false);
    EXPECT_TRUE(a->Enabled());
    EXPECT_TRUE(b->Enabled());
    EXPECT_TRUE(CustomRenderFeature::ShownPasses().empty());

    // Shows the existing pass without building, and hiding is part of building, so A is drawn
    // normally as well as through the buffer.
    c->SetEnabled(true);
    EXPECT_EQ(c->Pass(), firstPass);
    EXPECT_EQ(c->Buffer(), firstBuffer);
    EXPECT_TRUE(a->Enabled()) << "the renderers stay visible until the buffer is built again";
    EXPECT_EQ(CustomRenderFeature::ShownPasses().size(), 1u);

    c->ReInit();
    EXPECT_NE(c->Pass(), firstPass);
    EXPECT_NE(c->Buffer(), firstBuffer);
    EXPECT_FALSE(a->Enabled());
    EXPECT_FALSE(b->Enabled());
    // Exactly one entry, so ReInit must have hidden the old pass before it showed the new one.
    EXPECT_EQ(CustomRenderFeature::ShownPasses(), (std::vector<std::shared_ptr<RenderPass>>{c->Pass()}));
}

TEST_F(CommandRendererTest, ReInitOnADisabledComponentShowsTheNewPass) {
    BuildChildren();
    auto c = AddComponent(1 << 3, false, false);
    EXPECT_EQ(c->Pass(), nullptr);
    // Builds and shows without looking at the enabled state.
    c->ReInit();
    ASSERT_NE(c->Pass(), nullptr);
    EXPECT_EQ(CustomRenderFeature::ShownPasses(), (std::vector<std::shared_ptr<RenderPass>>{c->Pass()}));
    EXPECT_TRUE(PassRuns());
}

TEST_F(CommandRendererTest, ShownWithItsOwnObjectLayer) {
    BuildChildren();
    auto c = AddComponent(1 << 3, false);
    // Non-null is required before the layer is read; 3 is Root's layer, not the children's 9.
    ASSERT_NE(CustomRenderFeature::LayerOf(c->Pass()), nullptr);
    EXPECT_EQ(*CustomRenderFeature::LayerOf(c->Pass()), 3);
}

}  // namespace
