/*
 * Manages a renderer's material slots and property blocks, computes its world bounds, and
 * registers it with the graphics service while enabled. Materials() replaces shared materials by
 * clones in the same vector, and a parallel flag per slot records which ones are already clones.
 */
#include "engine/render/Renderer.h"

#include "engine/SceneObject.h"
#include "engine/render/GraphicsService.h"

namespace Engine {

Ref<Material> Renderer::SharedMaterial() const { return sharedMaterials_.empty() ? Ref<Material>() : sharedMaterials_[0]; }

void Renderer::SetSharedMaterial(Ref<Material> material) {
    if (sharedMaterials_.empty()) sharedMaterials_.resize(1);
    sharedMaterials_[0] = std::move(material);
    // The slot holds a shared material again, so the next Materials() call must clone it afresh.
    if (!instanced_.empty()) instanced_[0] = false;
}

std::vector<Ref<Material>> Renderer::Materials() {
    instanced_.resize(sharedMaterials_.size(), false);
    for (size_t i = 0; i < sharedMaterials_.size(); ++i) {
        // Skipping slots already cloned makes repeated calls return the same instances.
        if (!sharedMaterials_[i] || instanced_[i]) continue;
        auto instance = Material::Clone(sharedMaterials_[i]);
        instance->SetName(sharedMaterials_[i]->Name() + " (Instance)");
        sharedMaterials_[i] = instance;
        instanced_[i] = true;
    }
    return sharedMaterials_;
}

Ref<Material> Renderer::GetMaterial() {
    if (sharedMaterials_.empty()) return {};
    // This clones the material of every filled slot, not just the first.
    return Materials()[0];
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out, int32_t materialIndex) const {
    if (materialIndex >= 0 && static_cast<size_t>(materialIndex) < slotBlocks_.size() &&
        slotBlocks_[static_cast<size_t>(materialIndex)])
        out = *slotBlocks_[static_cast<size_t>(materialIndex)];
    else
        out.Clear();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int32_t materialIndex) {
    if (materialIndex < 0) return;
    // Slots skipped over get no block: setting index 2 on an empty vector leaves 0 and 1 unset.
    if (static_cast<size_t>(materialIndex) >= slotBlocks_.size()) slotBlocks_.resize(static_cast<size_t>(materialIndex) + 1);
    slotBlocks_[static_cast<size_t>(materialIndex)] = block;
}

bool Renderer::HasPropertyBlock() const {
    if (!block_.IsEmpty()) return true;
    for (const auto& b : slotBlocks_)
        if (b && !b->IsEmpty()) return true;
    return false;
}

Bounds Renderer::WorldBounds() const {
    if (boundsOverride_) return *boundsOverride_;
    auto mesh = DrawnMesh();
    if (!mesh) return Bounds(Owner().GetTransform().Position(), Vector3());
    const Bounds local = mesh->GetBounds();
    const Matrix4x4 m = Owner().GetTransform().LocalToWorldMatrix();
    const Vector3 lo = local.Min(), hi = local.Max();
    // Starting from a real corner keeps points outside the mesh box from being enclosed.
    Bounds world(m.MultiplyPoint3x4(lo), Vector3());
    // Bits 0, 1 and 2 of i choose x, y and z, so i = 5 gives (hi.x, lo.y, hi.z). Rotation can make
    // any corner the outermost, hence all eight.
    for (int i = 0; i < 8; ++i)
        world.Encapsulate(m.MultiplyPoint3x4({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
    return world;
}

void Renderer::OnEnable() { GraphicsService::Current().RegisterRenderer(this); }
void Renderer::OnDisable() {
    // With no current service there is nothing to unregister from.
    if (auto* graphics = GraphicsService::TryCurrent()) graphics->UnregisterRenderer(this);
}

Ref<Mesh> MeshRenderer::DrawnMesh() const {
    auto filter = Owner().Get<MeshFilter>();
    return filter ? filter->SharedMesh() : Ref<Mesh>();
}

}  // namespace Engine
