/*
 * Checks the two sides of GlobalDarkEffect: the shader keyword and globals that follow the enabled
 * effects, and the value that exempts the renderers of light objects. Enabled effects stand in one
 * static list; enabling an effect or calling SetDarkValue writes the globals, and disabling the
 * last one resets them. Renderers are marked with 1 through property blocks or through material
 * instances, and unmarked with 0. Keyword, globals and list are shared by the effects, so the
 * looping test destroys its effect before it makes the next.
 */
#include "scene_effects/GlobalDarkEffect.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/render/Shader.h"
#include "render/MaterialPropertyBlockCache.h"
#include "support/RenderTest.h"

namespace {

using namespace Engine;
using Package::RenderExtension::MaterialPropertyBlockCache;
using Package::SceneEffect::GlobalDarkEffect;

class GlobalDarkEffectTest : public Kovra::Testing::RenderTest {
protected:
    GlobalDarkEffectTest() { shared = Material::Create(MakeShader("Lit", {"PipelineForward"})); }

    Ref<GlobalDarkEffect> MakeEffect(const std::string& name, float dark, bool local, bool enabled = true) {
        auto object = runtime().CreateObject(name);
        // Configured while inactive, so that enabling already sees g_dark and localDark. With
        // enabled false, the effect stays out of the list until a test calls SetEnabled.
        object->SetActive(false);
        auto effect = object->Add<GlobalDarkEffect>();
        effect->g_dark = dark;
        effect->localDark = local;
        effect->SetEnabled(enabled);
        object->SetActive(true);
        return effect;
    }
    static bool KeywordOn() { return Shader::IsKeywordEnabled("GLOBAL_DARK"); }
    static float Global(const char* name) { return Shader::GetGlobalFloat(Shader::PropertyIdOf(name)); }
    // 0 means either cleared or never set, since GetFloat gives 0 for a value the block lacks.
    static float BlockValue(const Renderer& r) {
        MaterialPropertyBlock b;
        r.GetPropertyBlock(b);
        return b.GetFloat(GlobalDarkEffect::ImmuneDarkId());
    }
    // The blocks of single slots are separate from the one for the whole renderer: a slot can read
    // 0 here while BlockValue reads 1.
    static float SlotValue(const Renderer& r, int32_t slot) {
        MaterialPropertyBlock b;
        r.GetPropertyBlock(b, slot);
        return b.GetFloat(GlobalDarkEffect::ImmuneDarkId());
    }

    // Several slots and renderers use it at once, so a mark written into it would reach more than
    // the light objects.
    Ref<Material> shared;
};

TEST_F(GlobalDarkEffectTest, TheKeywordAndTheGlobalsFollowTheEffectsAndTheirValues) {
    struct Expect {
        std::string what;
        bool keyword;
        float dark;
        float local;
    };
    auto a = MakeEffect("A", 0, false, false);
    auto b = MakeEffect("B", 0.6f, true, false);
    // The steps build on one another, so their order matters. Enabling turns the keyword on even
    // at 0, whereas SetDarkValue(0) turns it off.
    const std::vector<std::pair<std::function<void()>, Expect>> steps = {
        {[&] { a->SetEnabled(true); }, {"enable with 0", true, 0, 0}},
        {[&] { a->SetDarkValue(0.3f); }, {"set 0.3", true, 0.3f, 0}},
        {[&] { a->SetDarkValue(0); }, {"set 0", false, 0, 0}},
        {[&] {
             // A plain field, which reaches _LocalDark when the next call applies the values.
             a->localDark = true;
             a->SetDarkValue(0.2f);
         },
         {"set 0.2 locally", true, 0.2f, 1}},
        {[&] { a->SetEnabled(false); }, {"disable the only one", false, 0, 0}},
        {[&] {
             // a brings 0.2 without the local flag, then b brings 0.6 with it, and the last one
             // enabled wins. Those values remain after b is disabled, because a is still in the
             // list.
             a->localDark = false;
             a->SetEnabled(true);
             b->SetEnabled(true);
         },
         {"enable two", true, 0.6f, 1}},
        {[&] { b->SetEnabled(false); }, {"disable one of two: nothing is applied again", true, 0.6f, 1}},
        {[&] { a->SetEnabled(false); }, {"disable the last", false, 0, 0}},
    };
    for (const auto& [action, expected] : steps) {
        action();
        EXPECT_EQ(KeywordOn(), expected.keyword) << expected.what;
        EXPECT_FLOAT_EQ(Global("_GlobalDark"), expected.dark) << expected.what;
        EXPECT_FLOAT_EQ(Global("_LocalDark"), expected.local) << expected.what;
    }
    EXPECT_FLOAT_EQ(a->g_dark, 0.2f) << "SetDarkValue keeps the value";
}

TEST_F(GlobalDarkEffectTest, TheListHoldsTheEnabledEffectsInEnablingOrder) {
    auto a = MakeEffect("A", 0.1f, false);
    auto b = MakeEffect("B", 0.1f, false);
    auto c = MakeEffect("C", 0.1f, false);
    b->SetEnabled(false);
    EXPECT_EQ(GlobalDarkEffect::DarkList(), (std::vector<Ref<GlobalDarkEffect>>{a, c}));
    // Enabling again appends, so b ends up behind c and does not return to its old place.
    b->SetEnabled(true);
    EXPECT_EQ(GlobalDarkEffect::DarkList(), (std::vector<Ref<GlobalDarkEffect>>{a, c, b}));
    runtime().DestroyNow(c->GetSceneObject());
    EXPECT_EQ(GlobalDarkEffect::DarkList(), (std::vector<Ref<GlobalDarkEffect>>{a, b}));
}

TEST_F(GlobalDarkEffectTest, RenderersAreMarkedThroughBlocksOrThroughTheirOwnInstances) {
    for (bool playing : {false, true}) {
        for (bool withCache : {false, true}) {
            for (bool particle : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << "playing " << playing << " cache " << withCache << " particle " << particle);
                runtime().App().isPlaying = playing;
                auto effect = MakeEffect("Dark", 0.5f, false);
                auto light = runtime().CreateObject("Light");
                light->Add<MeshFilter>()->SetSharedMesh(Mesh::WithSubMeshes(3));
                Ref<Renderer> r;
                if (particle)
                    r = light->Add<ParticleSystemRenderer>();
                else
                    r = light->Add<MeshRenderer>();
                // One slot for each of the three submeshes, with the middle one empty so that
                // marking has to cope with a missing material.
                r->SetSharedMaterials({shared, {}, shared});
                Ref<MaterialPropertyBlockCache> cache;
                if (withCache) {
                    // Indexing makes the block of a slot, so this has to come before AddLightObj,
                    // which marks the blocks the cache already has.
                    cache = light->Add<MaterialPropertyBlockCache>();
                    (*cache)[0];
                    (*cache)[2];
                }
                effect->AddLightObj(light);
                // Material instances are left for a single case of the eight: playing, a
                // MeshRenderer and no cache.
                const bool blocks = !playing || withCache || particle;
                if (blocks) {
                    EXPECT_FLOAT_EQ(BlockValue(*r), 1);
                    EXPECT_EQ(r->SharedMaterials()[0], shared) << "no instance is made";
                    if (withCache) {
                        EXPECT_FLOAT_EQ(SlotValue(*r, 0), 1);
                        EXPECT_FLOAT_EQ(SlotValue(*r, 2), 1);
                        EXPECT_FLOAT_EQ(SlotValue(*r, 1), 0) << "the cache made no block for slot 1";
                        EXPECT_FLOAT_EQ((*cache)[0]->GetFloat(GlobalDarkEffect::ImmuneDarkId()), 1);
                    }
                } else {
                    EXPECT_FALSE(r->HasPropertyBlock());
                    const auto& slots = r->SharedMaterials();
                    ASSERT_EQ(slots.size(), 3u);
                    EXPECT_NE(slots[0], shared);
                    EXPECT_FLOAT_EQ(slots[0]->GetFloat(GlobalDarkEffect::ImmuneDarkId()), 1);
                    EXPECT_FALSE(slots[1]) << "empty slots stay empty";
                    EXPECT_FLOAT_EQ(slots[2]->GetFloat(GlobalDarkEffect::ImmuneDarkId()), 1);
                }
                EXPECT_FALSE(shared->HasProperty(GlobalDarkEffect::ImmuneDarkId()))
                    << "the shared material is untouched";
                // Clearing has to take the same way as marking, block or instance, or the value
                // read back below would still be 1.
                effect->ClearRender();
                if (blocks) {
                    EXPECT_FLOAT_EQ(BlockValue(*r), 0);
                } else {
                    EXPECT_FLOAT_EQ(r->SharedMaterials()[0]->GetFloat(GlobalDarkEffect::ImmuneDarkId()), 0);
                }
                runtime().DestroyNow(light);
                runtime().DestroyNow(effect->GetSceneObject());
            }
        }
    }
}

TEST_F(GlobalDarkEffectTest, ABlockKeepsTheValuesOthersSetOnTheRenderer) {
    runtime().App().isPlaying = false;
    auto effect = MakeEffect("Dark", 0.5f, false);
    auto r = MakeRenderer("Light", 0, {shared});
    MaterialPropertyBlock other;
    other.SetFloat("_Other", 7);
    // SetPropertyBlock replaces the whole block. AddLightObj therefore has to read the present
    // block, add its own value and write it back; a fresh block would lose the 7.
    r->SetPropertyBlock(other);
    effect->AddLightObj(r->GetSceneObject());
    MaterialPropertyBlock got;
    r->GetPropertyBlock(got);
    EXPECT_FLOAT_EQ(got.GetFloat(ShaderIds::Get("_Other")), 7);
    EXPECT_FLOAT_EQ(got.GetFloat(GlobalDarkEffect::ImmuneDarkId()), 1);
}

TEST_F(GlobalDarkEffectTest, LightObjectsAreRememberedOnceAndInactiveChildrenAreMissedOnRemoval) {
    runtime().App().isPlaying = false;
    auto effect = MakeEffect("Dark", 0.5f, false);
    auto root = MakeRenderer("Root", 0, {shared});
    auto hidden = runtime().CreateObject("Hidden");
    hidden->SetParent(root->GetSceneObject());
    auto deep = MakeRenderer("Deep", 0, {shared}, 1, hidden);
    hidden->SetActive(false);
    // Adding searches inactive children too, so Deep is marked and listed although Hidden is off.
    effect->AddLightObj(root->GetSceneObject());
    ASSERT_EQ(effect->LightRenderers(), (std::vector<Ref<Renderer>>{root, deep})) << "inactive ones included";
    EXPECT_FLOAT_EQ(BlockValue(*deep), 1);
    MaterialPropertyBlock cleared;
    // An empty block wipes the mark, so the second AddLightObj has to write it again and not just
    // skip a renderer it already knows.
    root->SetPropertyBlock(cleared);
    effect->AddLightObj(root->GetSceneObject());
    EXPECT_EQ(effect->LightRenderers().size(), 2u);
    EXPECT_FLOAT_EQ(BlockValue(*root), 1) << "marked again";

    // Removing passes over inactive children, so Deep stays marked and listed. ClearRender goes by
    // the list and not by the hierarchy, and so still reaches it.
    effect->RemoveLightObj(root->GetSceneObject());
    EXPECT_FLOAT_EQ(BlockValue(*root), 0);
    EXPECT_FLOAT_EQ(BlockValue(*deep), 1) << "not reached under an inactive child";
    EXPECT_EQ(effect->LightRenderers(), (std::vector<Ref<Renderer>>{deep}));
    effect->ClearRender();
    EXPECT_FLOAT_EQ(BlockValue(*deep), 0);
    EXPECT_TRUE(effect->LightRenderers().empty());
}

TEST_F(GlobalDarkEffectTest, DestroyingTheEffectEndsTheExemptionsAndSkipsGoneRenderers) {
    runtime().App().isPlaying = false;
    auto effect = MakeEffect("Dark", 0.5f, false);
    auto kept = MakeRenderer("Kept", 0, {shared});
    auto gone = MakeRenderer("Gone", 0, {shared});
    effect->AddLightObj(kept->GetSceneObject());
    effect->AddLightObj(gone->GetSceneObject());
    // Destroyed ahead of the effect, so the effect's list holds a dead reference that the final
    // clearing has to step over without logging anything.
    runtime().DestroyNow(gone->GetSceneObject());
    runtime().DestroyNow(effect->GetSceneObject());
    EXPECT_FLOAT_EQ(BlockValue(*kept), 0);
    EXPECT_TRUE(effect->LightRenderers().empty());
    EXPECT_FALSE(KeywordOn());
    EXPECT_TRUE(log().Lines().empty()) << DumpLog();
}

TEST_F(GlobalDarkEffectTest, MarkingBeforeTheFirstEnablingNeedsNoScratchBlockOfItsOwn) {
    runtime().App().isPlaying = false;
    // Not enabled even once, so marking cannot count on anything that enabling would prepare.
    auto effect = MakeEffect("Dark", 0.5f, false, false);
    auto r = MakeRenderer("Light", 0, {shared});
    effect->AddLightObj(r->GetSceneObject());
    EXPECT_FLOAT_EQ(BlockValue(*r), 1);
    // An empty object is ignored by both calls, and the one renderer stays listed.
    effect->AddLightObj({});
    effect->RemoveLightObj({});
    EXPECT_EQ(effect->LightRenderers().size(), 1u);
}

}  // namespace
