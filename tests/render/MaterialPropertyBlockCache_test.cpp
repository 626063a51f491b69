/*
 * Exercises a per-object cache that holds one material property block for each material slot. The
 * number of slots comes from the object's mesh, the indexer creates a block on first access, and
 * SetProperty writes a value into the blocks that already exist and then applies each to the
 * renderer at its own slot. A slot therefore has to be indexed once before values can reach it.
 * The renderer keeps its own copy, so the tests read results back through GetPropertyBlock.
 */
#include "render/MaterialPropertyBlockCache.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/SceneObject.h"
#include "engine/render/Mesh.h"
#include "support/EngineTest.h"

namespace {

using namespace Engine;
using Package::RenderExtension::MaterialPropertyBlockCache;

// The member initializer runs after the base fixture is constructed, so the runtime already exists
// when the object is made.
class MaterialPropertyBlockCacheTest : public Kovra::Testing::EngineTest {
protected:
    Ref<SceneObject> object = runtime().CreateObject("Thing");
};

// A skinned mesh takes precedence over a mesh filter, and the result never drops below 1, so slot
// 0 can be used even without a mesh.
TEST_F(MaterialPropertyBlockCacheTest, SlotCountComesFromTheSkinnedMeshOrTheMeshFilterAndIsAtLeastOne) {
    struct Row {
        const char* what;
        // Empty and 0 are different cases: empty adds no filter, while 0 adds one whose mesh has
        // no sub-meshes. Both end up with 1 slot.
        std::optional<int32_t> filterSubMeshes;   // no filter when empty
        std::optional<int32_t> skinnedSubMeshes;  // no skinned renderer when empty
        int32_t slots;
    };
    const Row rows[] = {
        {"neither", {}, {}, 1},
        {"filter without sub-meshes", 0, {}, 1},
        {"filter with three", 3, {}, 3},
        {"skinned with two", {}, 2, 2},
        {"both: skinned wins", 3, 2, 2},
    };
    for (const auto& row : rows) {
        auto o = runtime().CreateObject(row.what);
        if (row.filterSubMeshes) {
            auto mesh = Mesh::Create();
            mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
            mesh->SetSubMeshCount(*row.filterSubMeshes);
            o->Add<MeshFilter>()->SetSharedMesh(mesh);
        }
        if (row.skinnedSubMeshes) o->Add<SkinnedMeshRenderer>()->SetSharedMesh(Mesh::WithSubMeshes(*row.skinnedSubMeshes));
        EXPECT_EQ(o->Add<MaterialPropertyBlockCache>()->SlotCount(), row.slots) << row.what;
    }
}

// Indexing slot 1 is the first use and fixes the count at 2. The mesh then grows to 5 sub-meshes,
// yet index 4 stays outside and gives null.
TEST_F(MaterialPropertyBlockCacheTest, CountIsFixedAtFirstUseEvenWhenTheMeshChanges) {
    auto filter = object->Add<MeshFilter>();
    filter->SetSharedMesh(Mesh::WithSubMeshes(2));
    auto cache = object->Add<MaterialPropertyBlockCache>();
    EXPECT_NE((*cache)[1], nullptr);
    filter->SetSharedMesh(Mesh::WithSubMeshes(5));
    EXPECT_EQ(cache->SlotCount(), 2);
    EXPECT_EQ((*cache)[4], nullptr);
}

// With 2 sub-meshes the valid indices are 0 and 1, so -1 and 2 are the nearest misses on either
// side. Callers may keep the pointer, as asking again returns the same block.
TEST_F(MaterialPropertyBlockCacheTest, IndexerOutsideTheSlotsGivesNoneAndTheSameIndexTheSameBlock) {
    object->Add<MeshFilter>()->SetSharedMesh(Mesh::WithSubMeshes(2));
    auto cache = object->Add<MaterialPropertyBlockCache>();
    EXPECT_EQ((*cache)[-1], nullptr);
    EXPECT_EQ((*cache)[2], nullptr);
    auto first = (*cache)[0];
    ASSERT_NE(first, nullptr);
    EXPECT_EQ((*cache)[0], first);
}

// The order is the point: the value is set first and the slot indexed afterwards. The new block
// starts empty, because values set earlier are not remembered for it.
TEST_F(MaterialPropertyBlockCacheTest, SetPropertyNeverMakesABlock) {
    object->Add<MeshFilter>()->SetSharedMesh(Mesh::WithSubMeshes(2));
    auto renderer = object->Add<MeshRenderer>();
    auto cache = object->Add<MaterialPropertyBlockCache>();
    cache->SetProperty(renderer, ShaderIds::Get("_Tint"), 0.5f);
    EXPECT_FALSE(renderer->HasPropertyBlock());
    auto block = (*cache)[0];
    EXPECT_FALSE(block->HasProperty(ShaderIds::Get("_Tint"))) << "a value set before the slot existed went nowhere";
}

// Slots 0 and 2 get blocks and slot 1 is left out on purpose. Setting a block on a renderer slot
// replaces what was there, so touching slot 1 would wipe the other effect's value.
TEST_F(MaterialPropertyBlockCacheTest, SetPropertyAppliesOnlyTheExistingBlocksAtTheirOwnMaterialIndex) {
    object->Add<MeshFilter>()->SetSharedMesh(Mesh::WithSubMeshes(3));
    auto renderer = object->Add<MeshRenderer>();
    auto cache = object->Add<MaterialPropertyBlockCache>();
    (*cache)[0];
    (*cache)[2];
    // Another effect's value in slot 1 of the renderer must stay.
    MaterialPropertyBlock other;
    other.SetFloat("_Other", 7.0f);
    renderer->SetPropertyBlock(other, 1);

    const int32_t id = ShaderIds::Get("_Dark");
    cache->SetProperty(renderer, id, 0.25f);
    MaterialPropertyBlock read;
    for (int32_t slot : {0, 2}) {
        renderer->GetPropertyBlock(read, slot);
        EXPECT_EQ(read.GetFloat(id), 0.25f) << "slot " << slot;
    }
    // The same read block is used again after slots 0 and 2. The next check relies on the call
    // replacing its contents, or the value read from slot 2 would still be in it.
    renderer->GetPropertyBlock(read, 1);
    EXPECT_FALSE(read.HasProperty(id));
    EXPECT_EQ(read.GetFloat(ShaderIds::Get("_Other")), 7.0f);
}

// Colours and vectors both hold four floats, so a mix-up would not show in the numbers. The
// lookups are by type: each value must be found under its own type and missing under the other.
TEST_F(MaterialPropertyBlockCacheTest, EachValueKindIsWrittenAsItsOwnKind) {
    auto renderer = object->Add<MeshRenderer>();
    auto cache = object->Add<MaterialPropertyBlockCache>();
    (*cache)[0];
    const int32_t f = ShaderIds::Get("_F"), t = ShaderIds::Get("_T"), c = ShaderIds::Get("_C"), v = ShaderIds::Get("_V");
    auto texture = Texture2D::Create(2, 2);
    cache->SetProperty(renderer, f, 1.5f);
    // Converted to the base texture reference, which is the type the value is looked up under
    // below.
    cache->SetProperty(renderer, t, Ref<Texture>(texture));
    cache->SetProperty(renderer, c, Color(0.1f, 0.2f, 0.3f, 0.4f));
    cache->SetProperty(renderer, v, Vector4(1, 2, 3, 4));
    MaterialPropertyBlock read;
    renderer->GetPropertyBlock(read, 0);
    const auto& values = read.Values();
    EXPECT_NE(values.Get<float>(f), nullptr);
    EXPECT_EQ(*values.Get<Ref<Texture>>(t), Ref<Texture>(texture));
    ASSERT_NE(values.Get<Color>(c), nullptr) << "a colour must stay a colour";
    EXPECT_EQ(values.Get<Vector4>(c), nullptr);
    EXPECT_EQ(*values.Get<Color>(c), Color(0.1f, 0.2f, 0.3f, 0.4f));
    ASSERT_NE(values.Get<Vector4>(v), nullptr);
    EXPECT_EQ(values.Get<Color>(v), nullptr);
}

// The write to the blocks comes before, and does not depend on, the renderer. The value is kept
// and can be applied by a later call that has one.
TEST_F(MaterialPropertyBlockCacheTest, AMissingRendererGetsNothingAppliedButTheBlocksKeepTheValue) {
    auto cache = object->Add<MaterialPropertyBlockCache>();
    auto block = (*cache)[0];
    cache->SetProperty(Ref<Renderer>(), ShaderIds::Get("_A"), 3.0f);
    EXPECT_EQ(block->GetFloat(ShaderIds::Get("_A")), 3.0f);
}

// Setting _B applies the whole block, so _A from the earlier call has to be in it still, or the
// renderer would lose it.
TEST_F(MaterialPropertyBlockCacheTest, BlocksKeepEarlierValuesAndTheRendererHoldsACopy) {
    auto renderer = object->Add<MeshRenderer>();
    auto cache = object->Add<MaterialPropertyBlockCache>();
    auto block = (*cache)[0];
    cache->SetProperty(renderer, ShaderIds::Get("_A"), 1.0f);
    cache->SetProperty(renderer, ShaderIds::Get("_B"), 2.0f);
    EXPECT_EQ(block->GetFloat(ShaderIds::Get("_A")), 1.0f);
    block->SetFloat("_A", 9.0f);  // not applied until set again
    MaterialPropertyBlock read;
    renderer->GetPropertyBlock(read, 0);
    EXPECT_EQ(read.GetFloat(ShaderIds::Get("_A")), 1.0f);
    EXPECT_EQ(read.GetFloat(ShaderIds::Get("_B")), 2.0f);
}

}  // namespace
