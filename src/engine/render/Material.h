/*
 * Stores shader values in one property sheet under integer ids; the overloads taking a name turn
 * it into an id with ShaderIds::Get and forward to the id versions. Keywords use ids from the same
 * source but live in their own set. Setters only write to this object, and readers that need
 * everything at once take the sheet or the keyword set by const reference through Values and
 * Keywords.
 */
#pragma once
// A shader with values and keywords of its own. Values persist until written
// again. The texture scale and offset of a texture property are kept apart from
// any vector property named "<name>_ST".
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Vector.h"
#include "engine/render/PropertySheet.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderIds.h"

namespace Engine {

// Editor visibility and saving of an object; recorded only.
enum class HideFlags : int32_t { None = 0, HideInHierarchy = 1, DontSave = 2, HideAndDontSave = 3 };

// The shader may be null: the name is then empty, the pass count 0 and the queue the geometry
// queue, unless one was set.
class Material : public Object {
public:
    explicit Material(Ref<Shader> shader);
    static Ref<Material> Create(Ref<Shader> shader);
    // A copy of every value, keyword and setting, named "<name>(Clone)".
    static Ref<Material> Clone(const Ref<Material>& source);
    // Copies values, keywords and settings of `source` (not its name).
    void CopyPropertiesFrom(const Material& source);

    const Ref<Shader>& GetShader() const { return shader_; }
    // Changes the shader alone: values, keywords, the queue override and the instancing flag all
    // stay. The material's name does not follow the new shader either.
    void SetShader(Ref<Shader> shader) { shader_ = std::move(shader); }
    // 0 without a shader (or with a destroyed one).
    int32_t PassCount() const { return shader_ ? shader_->PassCount() : 0; }
    // The queue set on the material, or the shader's while that is negative.
    int32_t RenderQueue() const;
    // -1 returns to the shader's queue.
    void SetRenderQueue(int32_t queue) { renderQueue_ = queue; }
    bool EnableInstancing() const { return instancing_; }
    // Graphics::DrawMeshInstanced throws for a material on which this is off, which is the
    // default.
    void SetEnableInstancing(bool on) { instancing_ = on; }
    HideFlags GetHideFlags() const { return hideFlags_; }
    void SetHideFlags(HideFlags flags) { hideFlags_ = flags; }

    void EnableKeyword(std::string_view keyword) { keywords_.Enable(ShaderIds::Get(keyword)); }
    void DisableKeyword(std::string_view keyword) { keywords_.Disable(ShaderIds::Get(keyword)); }
    void SetKeyword(std::string_view keyword, bool on) { on ? EnableKeyword(keyword) : DisableKeyword(keyword); }
    bool IsKeywordEnabled(std::string_view keyword) const { return keywords_.IsEnabled(ShaderIds::Get(keyword)); }
    // Sorted by name.
    std::vector<std::string> ShaderKeywords() const { return keywords_.Names(); }
    // Replaces the whole set; use EnableKeyword to add a single one.
    void SetShaderKeywords(const std::vector<std::string>& keywords);
    // Refers to the live set, so later keyword changes show through it. Copy it to keep a
    // snapshot.
    const KeywordSet& Keywords() const { return keywords_; }

    // The kind of a value comes from the setter used, and the getter has to match it: after
    // SetInt(id, 3), GetFloat(id) gives 0, not 3.
    void SetFloat(int32_t id, float v) { values_.Set(id, v); }
    // Looks the name up on each call; code that sets a property often can keep the id and use the
    // other overload.
    void SetFloat(std::string_view name, float v) { SetFloat(ShaderIds::Get(name), v); }
    void SetInt(int32_t id, int32_t v) { values_.Set(id, v); }
    void SetInt(std::string_view name, int32_t v) { SetInt(ShaderIds::Get(name), v); }
    void SetVector(int32_t id, Vector4 v) { values_.Set(id, v); }
    void SetVector(std::string_view name, Vector4 v) { SetVector(ShaderIds::Get(name), v); }
    // Stored as a Color, not as a Vector4, so read it back with GetColor.
    void SetColor(int32_t id, Color v) { values_.Set(id, v); }
    void SetColor(std::string_view name, Color v) { SetColor(ShaderIds::Get(name), v); }
    void SetMatrix(int32_t id, const Matrix4x4& v) { values_.Set(id, v); }
    void SetMatrix(std::string_view name, const Matrix4x4& v) { SetMatrix(ShaderIds::Get(name), v); }
    void SetTexture(int32_t id, const Ref<Texture>& v) { values_.Set(id, v); }
    void SetTexture(std::string_view name, const Ref<Texture>& v) { SetTexture(ShaderIds::Get(name), v); }
    // Arrays have no getter of their own here; they are read through Values().
    void SetFloatArray(int32_t id, const std::vector<float>& v) { values_.Set(id, v); }
    void SetVectorArray(int32_t id, const std::vector<Vector4>& v) { values_.Set(id, v); }

    // Zero values when absent or of another kind.
    float GetFloat(int32_t id) const;
    float GetFloat(std::string_view name) const { return GetFloat(ShaderIds::Get(name)); }
    int32_t GetInt(int32_t id) const;
    Vector4 GetVector(int32_t id) const;
    Vector4 GetVector(std::string_view name) const { return GetVector(ShaderIds::Get(name)); }
    Color GetColor(int32_t id) const;
    Color GetColor(std::string_view name) const { return GetColor(ShaderIds::Get(name)); }
    // Falls back to the identity matrix, not to zero.
    Matrix4x4 GetMatrix(int32_t id) const;
    Ref<Texture> GetTexture(int32_t id) const;
    Ref<Texture> GetTexture(std::string_view name) const { return GetTexture(ShaderIds::Get(name)); }
    // Tells whether a value was set on this material, not whether its shader declares the
    // property. Setting only a texture's scale or offset does not count.
    bool HasProperty(int32_t id) const { return values_.Has(id); }
    bool HasProperty(std::string_view name) const { return values_.Has(ShaderIds::Get(name)); }
    // The live sheet, not a copy; it changes with later setter calls and must not outlive the
    // material.
    const PropertySheet& Values() const { return values_; }

    // Scale (1, 1) and offset (0, 0) until set.
    void SetTextureScale(std::string_view name, Vector2 scale) { scaleOffset_[ShaderIds::Get(name)].scale = scale; }
    // The first write creates the entry with its defaults, so setting only the offset to (0.5, 0)
    // leaves the scale at (1, 1).
    void SetTextureOffset(std::string_view name, Vector2 offset) { scaleOffset_[ShaderIds::Get(name)].offset = offset; }
    Vector2 GetTextureScale(std::string_view name) const;
    Vector2 GetTextureOffset(std::string_view name) const;

private:
    // The defaults must match what the getters return for a missing entry, or setting one half
    // would change the other.
    struct ScaleOffset {
        Vector2 scale{1, 1};
        Vector2 offset{0, 0};
    };
    Ref<Shader> shader_;
    KeywordSet keywords_;
    PropertySheet values_;
    // Keyed by the id of the texture property's own name.
    std::unordered_map<int32_t, ScaleOffset> scaleOffset_;
    // Negative means no override.
    int32_t renderQueue_ = -1;
    bool instancing_ = false;
    // Belongs to this object alone: neither Clone nor CopyPropertiesFrom carries it over, so a
    // clone starts with None.
    HideFlags hideFlags_ = HideFlags::None;
};

}  // namespace Engine
