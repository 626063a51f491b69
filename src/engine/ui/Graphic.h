#pragma once
// A UI element that draws with a material: state only. The material it draws
// with is its own material after the material modifiers on its object (masking,
// for one) have each had their turn, in component order; a modifier that is
// disabled hands back the material it was given.
#include "engine/Ref.h"
#include "engine/render/Material.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine::UI {

// A component that hands a graphic another material to draw with (a stencil copy, ...).
class IMaterialModifier {
public:
    virtual ~IMaterialModifier() = default;
    virtual Ref<Material> GetModifiedMaterial(const Ref<Material>& baseMaterial) = 0;
};

class Graphic : public UIBehaviour {
public:
    // None until set.
    const Ref<Material>& GetMaterial() const { return material_; }
    void SetMaterial(Ref<Material> material) { material_ = std::move(material); }

    // `baseMaterial` through every material modifier on the object, in component order.
    Ref<Material> GetModifiedMaterial(const Ref<Material>& baseMaterial) const;
    // The material it draws with: its own material, modified.
    Ref<Material> MaterialForRendering() const { return GetModifiedMaterial(material_); }

private:
    Ref<Material> material_;
};

// A graphic that masks may clip; masking reaches it through material modifiers.
class MaskableGraphic : public Graphic {};

}  // namespace Engine::UI
