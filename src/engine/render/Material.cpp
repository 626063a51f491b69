/*
 * Implements copying, the render queue choice and the typed reads of a material. Each read asks
 * the property sheet for one kind of value and falls back to a default when there is none, so a
 * missing property is not an error.
 */
#include "engine/render/Material.h"

namespace Engine {

// The base is initialised before shader_, so the name is read before the reference is moved away.
Material::Material(Ref<Shader> shader) : Object(shader ? shader->Name() : std::string()), shader_(std::move(shader)) {}

Ref<Material> Material::Create(Ref<Shader> shader) { return Ref<Material>(std::make_shared<Material>(std::move(shader))); }

Ref<Material> Material::Clone(const Ref<Material>& source) {
    // `source` must not be null. The name given by the constructor is replaced below.
    auto copy = std::make_shared<Material>(source->shader_);
    copy->CopyPropertiesFrom(*source);
    copy->SetName(source->Name() + "(Clone)");
    return Ref<Material>(copy);
}

// Replaces the whole sheet, keyword set and scale table instead of merging, so values that only
// the target had are lost. Hide flags stay as they were.
void Material::CopyPropertiesFrom(const Material& source) {
    shader_ = source.shader_;
    keywords_ = source.keywords_;
    values_ = source.values_;
    scaleOffset_ = source.scaleOffset_;
    renderQueue_ = source.renderQueue_;
    instancing_ = source.instancing_;
}

int32_t Material::RenderQueue() const {
    // An explicit 0 is a valid queue; any negative value defers to the shader.
    if (renderQueue_ >= 0) return renderQueue_;
    return shader_ ? shader_->RenderQueue() : Shader::kGeometryQueue;
}

void Material::SetShaderKeywords(const std::vector<std::string>& keywords) {
    // Clearing first makes the list a replacement: keywords not named in it end up off.
    keywords_.Clear();
    for (const auto& k : keywords) keywords_.Enable(ShaderIds::Get(k));
}

float Material::GetFloat(int32_t id) const {
    auto* v = values_.Get<float>(id);
    return v ? *v : 0.0f;
}

int32_t Material::GetInt(int32_t id) const {
    auto* v = values_.Get<int32_t>(id);
    return v ? *v : 0;
}

Vector4 Material::GetVector(int32_t id) const {
    auto* v = values_.Get<Vector4>(id);
    return v ? *v : Vector4();
}

Color Material::GetColor(int32_t id) const {
    auto* v = values_.Get<Color>(id);
    return v ? *v : Color();
}

Matrix4x4 Material::GetMatrix(int32_t id) const {
    auto* v = values_.Get<Matrix4x4>(id);
    // Identity, unlike the zero defaults of the other value getters.
    return v ? *v : Matrix4x4::Identity();
}

Ref<Texture> Material::GetTexture(int32_t id) const {
    auto* v = values_.Get<Ref<Texture>>(id);
    return v ? *v : Ref<Texture>();
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    auto it = scaleOffset_.find(ShaderIds::Get(name));
    // A lookup with find adds no entry, so reading leaves the table unchanged.
    return it == scaleOffset_.end() ? Vector2(1, 1) : it->second.scale;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    auto it = scaleOffset_.find(ShaderIds::Get(name));
    return it == scaleOffset_.end() ? Vector2(0, 0) : it->second.offset;
}

}  // namespace Engine
