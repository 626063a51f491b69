#pragma once
// Per-renderer shader values that override a material's without cloning it.
// Renderers keep copies: GetPropertyBlock fills the caller's block, SetPropertyBlock
// stores a copy, so changing a block afterwards changes nothing until it is set again.
#include <string_view>

#include "engine/render/PropertySheet.h"
#include "engine/render/ShaderIds.h"

namespace Engine {

class MaterialPropertyBlock {
public:
    void Clear() { values_.Clear(); }
    bool IsEmpty() const { return values_.Empty(); }

    void SetFloat(int32_t id, float v) { values_.Set(id, v); }
    void SetFloat(std::string_view name, float v) { SetFloat(ShaderIds::Get(name), v); }
    void SetInt(int32_t id, int32_t v) { values_.Set(id, v); }
    void SetVector(int32_t id, Vector4 v) { values_.Set(id, v); }
    void SetVector(std::string_view name, Vector4 v) { SetVector(ShaderIds::Get(name), v); }
    void SetColor(int32_t id, Color v) { values_.Set(id, v); }
    void SetColor(std::string_view name, Color v) { SetColor(ShaderIds::Get(name), v); }
    void SetMatrix(int32_t id, const Matrix4x4& v) { values_.Set(id, v); }
    void SetTexture(int32_t id, const Ref<Texture>& v) { values_.Set(id, v); }
    void SetTexture(std::string_view name, const Ref<Texture>& v) { SetTexture(ShaderIds::Get(name), v); }
    void SetFloatArray(int32_t id, const std::vector<float>& v) { values_.Set(id, v); }

    // Zero values when absent or of another kind.
    float GetFloat(int32_t id) const {
        auto* v = values_.Get<float>(id);
        return v ? *v : 0.0f;
    }
    Vector4 GetVector(int32_t id) const {
        auto* v = values_.Get<Vector4>(id);
        return v ? *v : Vector4();
    }
    Color GetColor(int32_t id) const {
        auto* v = values_.Get<Color>(id);
        return v ? *v : Color();
    }
    Ref<Texture> GetTexture(int32_t id) const {
        auto* v = values_.Get<Ref<Texture>>(id);
        return v ? *v : Ref<Texture>();
    }
    bool HasProperty(int32_t id) const { return values_.Has(id); }

    const PropertySheet& Values() const { return values_; }
    friend bool operator==(const MaterialPropertyBlock& a, const MaterialPropertyBlock& b) {
        return a.values_ == b.values_;
    }

private:
    PropertySheet values_;
};

}  // namespace Engine
