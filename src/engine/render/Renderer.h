#pragma once
// Components that draw a mesh: the renderer base with its materials and property
// blocks, and the mesh, skinned-mesh and particle renderers.
//   Shared materials belong to the scene; Materials() gives per-renderer
//   instances, made on first access ("<name> (Instance)") and put in place of the
//   shared ones. Empty slots stay empty.
//   Property blocks are copied in and out (renderer-wide and per material slot).
//   IsVisible(): whether some enabled camera saw the renderer when the last frame
//   was rendered; tests may force it.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"

namespace Engine {

enum class ShadowCastingMode : int32_t { Off, On, TwoSided, ShadowsOnly };

class Renderer : public Component {
public:
    const std::vector<Ref<Material>>& SharedMaterials() const { return sharedMaterials_; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials) { sharedMaterials_ = std::move(materials); }
    // The first slot, or none.
    Ref<Material> SharedMaterial() const;
    void SetSharedMaterial(Ref<Material> material);
    std::vector<Ref<Material>> Materials();
    Ref<Material> GetMaterial();

    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out, int32_t materialIndex) const;
    void SetPropertyBlock(const MaterialPropertyBlock& block, int32_t materialIndex);
    bool HasPropertyBlock() const;

    bool IsVisible() const { return forcedVisible_.value_or(visible_); }
    void ForceVisible(std::optional<bool> visible) { forcedVisible_ = visible; }
    void SetVisibleFromCulling(bool visible) { visible_ = visible; }

    // World bounds: the override when set, else the mesh bounds through the object's transform.
    Bounds WorldBounds() const;
    void SetBoundsOverride(std::optional<Bounds> bounds) { boundsOverride_ = bounds; }

    ShadowCastingMode ShadowCasting() const { return shadowCasting_; }
    void SetShadowCasting(ShadowCastingMode mode) { shadowCasting_ = mode; }
    bool ReceiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool on) { receiveShadows_ = on; }
    uint32_t RenderingLayerMask() const { return renderingLayerMask_; }
    void SetRenderingLayerMask(uint32_t mask) { renderingLayerMask_ = mask; }

    // The mesh this renderer draws, or none.
    virtual Ref<Mesh> DrawnMesh() const { return {}; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Ref<Material>> sharedMaterials_;
    std::vector<bool> instanced_;  // per slot: the slot holds this renderer's own instance
    MaterialPropertyBlock block_;
    std::vector<std::optional<MaterialPropertyBlock>> slotBlocks_;
    std::optional<Bounds> boundsOverride_;
    std::optional<bool> forcedVisible_;
    bool visible_ = false;
    ShadowCastingMode shadowCasting_ = ShadowCastingMode::On;
    bool receiveShadows_ = true;
    uint32_t renderingLayerMask_ = 1;
};

class MeshFilter : public Component {
public:
    const Ref<Mesh>& SharedMesh() const { return mesh_; }
    void SetSharedMesh(Ref<Mesh> mesh) { mesh_ = std::move(mesh); }

private:
    Ref<Mesh> mesh_;
};

class MeshRenderer : public Renderer {
public:
    Ref<Mesh> DrawnMesh() const override;
};

class SkinnedMeshRenderer : public Renderer {
public:
    const Ref<Mesh>& SharedMesh() const { return mesh_; }
    void SetSharedMesh(Ref<Mesh> mesh) { mesh_ = std::move(mesh); }
    Ref<Mesh> DrawnMesh() const override { return mesh_; }

private:
    Ref<Mesh> mesh_;
};

class ParticleSystemRenderer : public Renderer {
public:
    const Ref<Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(Ref<Mesh> mesh) { mesh_ = std::move(mesh); }
    Ref<Mesh> DrawnMesh() const override { return mesh_; }

private:
    Ref<Mesh> mesh_;
};

// A collider shape made from a mesh; only its presence matters here.
class MeshCollider : public Component {
public:
    const Ref<Mesh>& SharedMesh() const { return mesh_; }
    void SetSharedMesh(Ref<Mesh> mesh) { mesh_ = std::move(mesh); }

private:
    Ref<Mesh> mesh_;
};

}  // namespace Engine
