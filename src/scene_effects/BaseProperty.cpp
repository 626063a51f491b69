/*
 * Writes one animated shader property to a given material, to a clone made for a UI graphic, or to
 * a renderer's property block. Init must come first, as it stores the animator and the property
 * id; UpdateVal then uses the one of its three values that fits the animator's propertyEnum.
 * ImageProperty inherits UpdateVal and changes only which material it writes to, whereas
 * RenderProperty leaves the shared material unchanged. After OnDestroy, further updates do
 * nothing.
 */
#include "scene_effects/BaseProperty.h"

#include <string>

#include "engine/Errors.h"
#include "engine/Runtime.h"
#include "engine/render/Shader.h"
#include "engine/ui/Graphic.h"
#include "scene_effects/MaterialAni.h"

namespace Package::SceneEffect {

using namespace Engine;

namespace {

ArgumentOutOfRangeError PropertyOutOfRange(PropertyEnum value) {
    return ArgumentOutOfRangeError("propertyEnum " + std::to_string(static_cast<int32_t>(value)));
}

}  // namespace

void BaseProperty::Init(MaterialAni& ani, const Ref<Material>& mat) {
    material = mat;
    // A plain pointer that does not keep the animator alive, so the animator must outlast the last
    // UpdateVal or OnDestroy call.
    _ani = &ani;
    _property = Shader::PropertyIdOf(ani.property);
}

void BaseProperty::UpdateVal(Vector4 vec, Color col, float f) {
    if (!_ani || !material) return;
    switch (_ani->propertyEnum) {
        case PropertyEnum::Float: material->SetFloat(_property, f); break;
        case PropertyEnum::Vector: material->SetVector(_property, vec); break;
        case PropertyEnum::TexOffset:
            // The vector packs the scale in x and y and the offset in z and w: (2, 2, 0.5, 0)
            // repeats the texture twice each way and shifts it by half. These two setters take the
            // property's name, not its id.
            material->SetTextureScale(_ani->property, Vector2(vec.x, vec.y));
            material->SetTextureOffset(_ani->property, Vector2(vec.z, vec.w));
            break;
        case PropertyEnum::Color: material->SetColor(_property, col); break;
        default: throw PropertyOutOfRange(_ani->propertyEnum);
    }
}

void BaseProperty::OnDestroy() { material = {}; }

bool ImageProperty::CheckClone(const Ref<Material>& mat) { return mat && mat->Name().ends_with("(Clone)"); }

void ImageProperty::Init(MaterialAni& ani, const Ref<Material>&) {
    _ani = &ani;
    _property = Shader::PropertyIdOf(ani.property);
    auto graphic = ani.Owner().Get<UI::MaskableGraphic>();
    material = ani.baseMat;
    // A base material that is already a clone is written to directly. _isClone stays false, so
    // OnDestroy does not destroy it.
    if (CheckClone(material)) return;
    if (!material || !graphic) {
        // Nothing to clone, or nobody to give the clone to: idle.
        material = {};
        return;
    }
    _clone = Material::Clone(material);
    graphic->SetMaterial(_clone);
    // Masking and other modifiers may draw with a material of their own; write to that one.
    material = graphic->GetModifiedMaterial(_clone);
    _isClone = true;
}

void ImageProperty::OnDestroy() {
    // Only the clone is ours; a modifier's material belongs to the modifier.
    if (_isClone && _clone && _ani) _ani->Owner().GetRuntime().DestroyAsset(_clone);
    material = {};
}

void RenderProperty::Init(MaterialAni& ani, const Ref<Material>&) {
    _ani = &ani;
    _r = ani.Owner().Get<Renderer>();
    if (!_r) return;
    _mpbCache = ani.Owner().GetOrAdd<RenderExtension::MaterialPropertyBlockCache>();
    _mpb = (*_mpbCache)[ani.index];
    // The block comes from the object's shared cache and may still hold values from an earlier
    // use.
    if (_mpb) _mpb->Clear();
    // The block takes scale and offset as a single vector, named after the texture with "_ST"
    // added: "_MainTex" becomes "_MainTex_ST".
    _property = Shader::PropertyIdOf(ani.propertyEnum == PropertyEnum::TexOffset ? ani.property + "_ST" : ani.property);
    const auto& shared = _r->SharedMaterials();
    // An index outside the renderer's slots leaves the material empty. UpdateVal in this class
    // does not look at it; it writes through the block.
    material = ani.index >= 0 && static_cast<size_t>(ani.index) < shared.size() ? shared[static_cast<size_t>(ani.index)]
                                                                                : Ref<Material>();
}

void RenderProperty::UpdateVal(Vector4 vec, Color col, float f) {
    if (!_mpb || !_ani || !_r) return;
    // Keeps what other components set on this slot.
    _r->GetPropertyBlock(*_mpb, _ani->index);
    switch (_ani->propertyEnum) {
        case PropertyEnum::Float: _mpb->SetFloat(_property, f); break;
        case PropertyEnum::Color: _mpb->SetColor(_property, col); break;
        case PropertyEnum::Vector:
        case PropertyEnum::TexOffset: _mpb->SetVector(_property, vec); break;
        default: throw PropertyOutOfRange(_ani->propertyEnum);
    }
    // The block was read from the slot and changed in one property; setting it back is what hands
    // the new value to the renderer.
    _r->SetPropertyBlock(*_mpb, _ani->index);
}

void RenderProperty::OnDestroy() {
    // Nothing is reset on the renderer, so the slot keeps the last value written.
    _mpb = nullptr;
    _ani = nullptr;
}

}  // namespace Package::SceneEffect
