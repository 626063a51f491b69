#pragma once
// A shader asset: a name, a default render queue and passes, each with the tag
// ("LightMode") that render passes select by. Shaders are made by code here (the
// real ones live in the resource packages); Find looks up those of this runtime.
// The static functions set and read the runtime's global shader state.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Vector.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Texture.h"

namespace Engine {

struct ShaderPass {
    std::string name;
    std::string lightMode;  // empty: untagged
};

class Shader : public Object {
public:
    static constexpr int32_t kGeometryQueue = 2000;
    static constexpr int32_t kTransparentQueue = 3000;

    Shader(std::string name, std::vector<ShaderPass> passes, int32_t renderQueue = kGeometryQueue);
    // Made and known to Find in the current runtime.
    static Ref<Shader> Create(std::string name, std::vector<ShaderPass> passes, int32_t renderQueue = kGeometryQueue);
    static Ref<Shader> Find(std::string_view name);

    int32_t PassCount() const { return static_cast<int32_t>(passes_.size()); }
    const ShaderPass& Pass(int32_t index) const { return passes_.at(static_cast<size_t>(index)); }
    const std::vector<ShaderPass>& Passes() const { return passes_; }
    // -1 when there is no pass of that name.
    int32_t FindPass(std::string_view passName) const;
    int32_t RenderQueue() const { return renderQueue_; }

    static int32_t PropertyIdOf(std::string_view name);

    // --- global shader state of the current runtime ---
    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static bool IsKeywordEnabled(std::string_view keyword);
    static void SetGlobalFloat(int32_t id, float value);
    static void SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyIdOf(name), value); }
    static void SetGlobalInt(int32_t id, int32_t value);
    static void SetGlobalVector(int32_t id, Vector4 value);
    static void SetGlobalVector(std::string_view name, Vector4 value) { SetGlobalVector(PropertyIdOf(name), value); }
    static void SetGlobalColor(int32_t id, Color value);
    static void SetGlobalColor(std::string_view name, Color value) { SetGlobalColor(PropertyIdOf(name), value); }
    static void SetGlobalMatrix(int32_t id, const Matrix4x4& value);
    static void SetGlobalTexture(int32_t id, const Ref<Texture>& value);
    static void SetGlobalTexture(std::string_view name, const Ref<Texture>& value) {
        SetGlobalTexture(PropertyIdOf(name), value);
    }
    static void SetGlobalFloatArray(int32_t id, const std::vector<float>& values);
    static void SetGlobalFloatArray(std::string_view name, const std::vector<float>& values) {
        SetGlobalFloatArray(PropertyIdOf(name), values);
    }
    // 0 (or the zero value) when not set.
    static float GetGlobalFloat(int32_t id);
    static Vector4 GetGlobalVector(int32_t id);
    static Color GetGlobalColor(int32_t id);
    static Ref<Texture> GetGlobalTexture(int32_t id);

private:
    std::vector<ShaderPass> passes_;
    int32_t renderQueue_;
};

}  // namespace Engine
