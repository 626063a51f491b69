/*
 * Covers materials as assets and as renderers use them: cloning, texture scale and offset, delayed
 * destruction, per-slot instances and property blocks. The common thread is ownership, meaning
 * which objects share values and which hold their own copy. Most checks therefore change one side
 * and then read the other.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/render/Renderer.h"
#include "support/EngineTest.h"

namespace {

using namespace Engine;

class MaterialTest : public Kovra::Testing::EngineTest {
protected:
    Ref<Material> MakeMaterial(const std::string& name) {
        auto m = Material::Create(Shader::Create(name, {{"P", "PipelineForward"}}));
        m->SetName(name);
        return m;
    }
};

TEST_F(MaterialTest, ACloneCopiesValuesKeywordsAndSettingsUnderACloneName) {
    auto m = MakeMaterial("Fog");
    m->SetColor("_FogColor", Color(1, 0, 0, 1));
    m->EnableKeyword("_DEEP_FOG");
    m->SetEnableInstancing(true);
    m->SetTextureOffset("_MainTex", {0.5f, 0});
    auto c = Material::Clone(m);
    EXPECT_EQ(c->Name(), "Fog(Clone)");
    EXPECT_EQ(c->GetColor("_FogColor"), Color(1, 0, 0, 1));
    EXPECT_TRUE(c->IsKeywordEnabled("_DEEP_FOG"));
    EXPECT_TRUE(c->EnableInstancing());
    EXPECT_EQ(c->GetTextureOffset("_MainTex"), Vector2(0.5f, 0));
    // Changing the clone must leave the source alone, so the keyword set is a copy and not shared.
    c->DisableKeyword("_DEEP_FOG");
    EXPECT_TRUE(m->IsKeywordEnabled("_DEEP_FOG"));
    m->SetShaderKeywords({});
    EXPECT_TRUE(m->ShaderKeywords().empty());
}

TEST_F(MaterialTest, TextureScaleAndOffsetAreKeptApartFromTheSTVector) {
    auto m = MakeMaterial("M");
    m->SetVector("_MainTex_ST", Vector4(2, 2, 1, 1));
    // The vector was set to scale (2, 2), yet the scale still reads as its default of (1, 1).
    // Writing the scale as (3, 4) leaves the vector as it was, too.
    EXPECT_EQ(m->GetTextureScale("_MainTex"), Vector2(1, 1));
    m->SetTextureScale("_MainTex", {3, 4});
    EXPECT_EQ(m->GetVector("_MainTex_ST"), Vector4(2, 2, 1, 1));
}

TEST_F(MaterialTest, DestroyingAMaterialWaitsForTheEndOfTheFrameOnlyWhilePlaying) {
    auto playing = MakeMaterial("Playing");
    runtime().DestroyAsset(Ref<Object>(playing));
    EXPECT_TRUE(playing);
    Tick();
    EXPECT_FALSE(playing);
    // A handle to a destroyed object tests false but is not none: it still refers to the object,
    // which is why the name can be read below.
    EXPECT_FALSE(playing.IsNone());
    EXPECT_EQ(playing->Name(), "Playing") << "a destroyed object's fields stay readable";
    // Outside play mode the same call takes effect at once, with no tick in between.
    runtime().App().isPlaying = false;
    auto editing = MakeMaterial("Editing");
    runtime().DestroyAsset(Ref<Object>(editing));
    EXPECT_FALSE(editing);
}

TEST_F(MaterialTest, RendererInstancesReplaceTheSharedMaterialsOnceAndSkipEmptySlots) {
    auto r = runtime().CreateObject("R")->Add<MeshRenderer>();
    auto shared = MakeMaterial("Lit");
    // The same material fills slots 0 and 2 with an empty slot between, so one call shows both
    // that instances are made per slot and that an empty slot stays empty at its index.
    r->SetSharedMaterials({shared, Ref<Material>(), shared});
    auto instances = r->Materials();
    ASSERT_EQ(instances.size(), 3u);
    EXPECT_EQ(instances[0]->Name(), "Lit (Instance)");
    EXPECT_TRUE(instances[1].IsNone());
    EXPECT_NE(instances[0], instances[2]) << "one instance per slot";
    // Making the instances also writes them back as the shared materials, so a later call finds
    // them and makes no further copies.
    EXPECT_EQ(r->SharedMaterials()[0], instances[0]);
    EXPECT_EQ(r->Materials()[0], instances[0]) << "made once";
    instances[0]->SetFloat("_Dark", 1);
    EXPECT_EQ(shared->GetFloat("_Dark"), 0.0f);
}

TEST_F(MaterialTest, RenderersKeepCopiesOfTheirPropertyBlocks) {
    auto r = runtime().CreateObject("R")->Add<MeshRenderer>();
    MaterialPropertyBlock block;
    block.SetFloat("_A", 1);
    r->SetPropertyBlock(block, 2);
    // Changed after the block was handed over. The renderer must still return 1, the value at the
    // time of the call.
    block.SetFloat("_A", 5);
    MaterialPropertyBlock read;
    read.SetFloat("_Stale", 1);
    r->GetPropertyBlock(read, 2);
    EXPECT_EQ(read.GetFloat(ShaderIds::Get("_A")), 1.0f);
    EXPECT_FALSE(read.HasProperty(ShaderIds::Get("_Stale"))) << "reading replaces the caller's contents";
    r->GetPropertyBlock(read, 0);
    EXPECT_TRUE(read.IsEmpty());
    r->GetPropertyBlock(read);
    EXPECT_TRUE(read.IsEmpty()) << "the renderer-wide block is another one";
}

}  // namespace
