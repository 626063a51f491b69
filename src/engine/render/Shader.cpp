/*
 * Builds shaders, finds them by name and forwards the static global-state calls to the current
 * runtime's ShaderGlobals. Names become integer identifiers through ShaderIds first, and writes
 * are tagged as direct changes so that the capture log can tell them from those made by commands.
 */
#include "engine/render/Shader.h"

#include "engine/render/GraphicsService.h"
#include "engine/render/ShaderIds.h"

namespace Engine {

namespace {
// Looked up on each call and not cached, so the calls follow whichever runtime is current.
ShaderGlobals& Globals() { return GraphicsService::Current().Globals(); }
constexpr auto kDirect = GlobalChangeSource::Direct;
}  // namespace

Shader::Shader(std::string name, std::vector<ShaderPass> passes, int32_t renderQueue)
    : Object(std::move(name)), passes_(std::move(passes)), renderQueue_(renderQueue) {}

Ref<Shader> Shader::Create(std::string name, std::vector<ShaderPass> passes, int32_t renderQueue) {
    Ref<Shader> shader(std::make_shared<Shader>(std::move(name), std::move(passes), renderQueue));
    // Without a current service the shader is still made, but it is not registered for Find.
    if (auto* graphics = GraphicsService::TryCurrent()) graphics->RegisterShader(shader);
    return shader;
}

Ref<Shader> Shader::Find(std::string_view name) { return GraphicsService::Current().FindShader(name); }

int32_t Shader::FindPass(std::string_view passName) const {
    // Passes are searched in order, so the first of two with the same name wins.
    for (size_t i = 0; i < passes_.size(); ++i)
        if (passes_[i].name == passName) return static_cast<int32_t>(i);
    return -1;
}

// Properties and keywords share one identifier table; a keyword and a property of the same name
// get the same number and are kept apart by where ShaderGlobals stores them.
int32_t Shader::PropertyIdOf(std::string_view name) { return ShaderIds::Get(name); }

void Shader::EnableKeyword(std::string_view keyword) { Globals().SetKeyword(ShaderIds::Get(keyword), true, kDirect); }
void Shader::DisableKeyword(std::string_view keyword) { Globals().SetKeyword(ShaderIds::Get(keyword), false, kDirect); }
bool Shader::IsKeywordEnabled(std::string_view keyword) { return Globals().IsKeywordEnabled(ShaderIds::Get(keyword)); }
void Shader::SetGlobalFloat(int32_t id, float value) { Globals().SetValue(id, value, kDirect); }
void Shader::SetGlobalInt(int32_t id, int32_t value) { Globals().SetValue(id, value, kDirect); }
void Shader::SetGlobalVector(int32_t id, Vector4 value) { Globals().SetValue(id, value, kDirect); }
void Shader::SetGlobalColor(int32_t id, Color value) { Globals().SetValue(id, value, kDirect); }
void Shader::SetGlobalMatrix(int32_t id, const Matrix4x4& value) { Globals().SetValue(id, value, kDirect); }
void Shader::SetGlobalTexture(int32_t id, const Ref<Texture>& value) { Globals().SetValue(id, value, kDirect); }
void Shader::SetGlobalFloatArray(int32_t id, const std::vector<float>& values) {
    Globals().SetValue(id, values, kDirect);
}

float Shader::GetGlobalFloat(int32_t id) {
    // The lookup yields a pointer, and null turns into the zero value here and in the getters
    // below.
    auto* v = Globals().Values().Get<float>(id);
    return v ? *v : 0.0f;
}
Vector4 Shader::GetGlobalVector(int32_t id) {
    auto* v = Globals().Values().Get<Vector4>(id);
    return v ? *v : Vector4();
}
Color Shader::GetGlobalColor(int32_t id) {
    auto* v = Globals().Values().Get<Color>(id);
    return v ? *v : Color();
}
// Returns a reference of its own, so the caller does not depend on the entry staying in the sheet.
Ref<Texture> Shader::GetGlobalTexture(int32_t id) {
    auto* v = Globals().Values().Get<Ref<Texture>>(id);
    return v ? *v : Ref<Texture>();
}

}  // namespace Engine
