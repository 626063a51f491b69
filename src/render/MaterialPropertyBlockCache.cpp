/*
 * Keeps a lazily sized list of slots and pushes changed values from them to a renderer. The index
 * operator and SetProperty both reach the list through MpbList, so whichever runs first fixes its
 * size. An effect first asks for a slot by index to bring its block into being; after that the
 * SetProperty overloads, which differ only in the setter they give ForEachBlock, write to it.
 */
#include "render/MaterialPropertyBlockCache.h"

#include "engine/ComponentRegistry.h"
#include "engine/SceneObject.h"

namespace Package::RenderExtension {

using namespace Engine;

void MaterialPropertyBlockCache::Init() {
    _isInit = true;
    int32_t count = 0;
    if (auto filter = Owner().Get<MeshFilter>(); filter && filter->SharedMesh()) count = filter->SharedMesh()->SubMeshCount();
    // Runs second so that its count replaces the filter's: 2 sub-meshes there and 3 here give 3
    // slots.
    if (auto skinned = Owner().Get<SkinnedMeshRenderer>(); skinned && skinned->SharedMesh())
        count = skinned->SharedMesh()->SubMeshCount();
    // The slots start as null pointers, which is how the other methods tell that no block was
    // asked for.
    _mpbList.emplace(static_cast<size_t>(count > 0 ? count : 1));
}

std::vector<MaterialPropertyBlockCache::Block>& MaterialPropertyBlockCache::MpbList() {
    if (!_mpbList) Init();
    return *_mpbList;
}

MaterialPropertyBlockCache::Block MaterialPropertyBlockCache::operator[](int32_t index) {
    auto& list = MpbList();
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    auto& slot = list[static_cast<size_t>(index)];
    if (!slot) slot = std::make_shared<MaterialPropertyBlock>();
    return slot;
}

template <class F>
void MaterialPropertyBlockCache::ForEachBlock(const Ref<Renderer>& mr, F write) {
    auto& list = MpbList();
    for (size_t i = 0; i < list.size(); ++i) {
        // Skipping a null slot also leaves the renderer's own block at that material index as it
        // was.
        if (!list[i]) continue;
        write(*list[i]);
        if (mr) mr->SetPropertyBlock(*list[i], static_cast<int32_t>(i));
    }
}

void MaterialPropertyBlockCache::SetProperty(const Ref<Renderer>& mr, int32_t property, float value) {
    ForEachBlock(mr, [&](MaterialPropertyBlock& b) { b.SetFloat(property, value); });
}

void MaterialPropertyBlockCache::SetProperty(const Ref<Renderer>& mr, int32_t property, const Ref<Texture>& value) {
    ForEachBlock(mr, [&](MaterialPropertyBlock& b) { b.SetTexture(property, value); });
}

void MaterialPropertyBlockCache::SetProperty(const Ref<Renderer>& mr, int32_t property, Color value) {
    ForEachBlock(mr, [&](MaterialPropertyBlock& b) { b.SetColor(property, value); });
}

void MaterialPropertyBlockCache::SetProperty(const Ref<Renderer>& mr, int32_t property, Vector4 value) {
    ForEachBlock(mr, [&](MaterialPropertyBlock& b) { b.SetVector(property, value); });
}

}  // namespace Package::RenderExtension

KOVRA_REGISTER_COMPONENT(Package::RenderExtension::MaterialPropertyBlockCache, "MaterialPropertyBlockCache")
