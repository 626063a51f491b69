/*
 * Publishes linear fog factors and a lookup texture to the shaders and drives a shader keyword
 * from two process-wide flags. One flag is the switch that callers set, the other records the last
 * enabling or disabling. Parameters go out at enabling or on request, so field edits in between do
 * not reach the shaders by themselves.
 */
#include "scene_effects/CustomFog.h"

#include "engine/ComponentRegistry.h"
#include "engine/render/Shader.h"

namespace Package::SceneEffect {

using namespace Engine;

namespace {

constexpr const char* kFogKeyword = "PP_DEEP_FOG_ON";

struct FogStatics {
    bool globalState = true;
    bool curState = false;
};

FogStatics& Statics() {
    static FogStatics statics;
    return statics;
}

void SetFogKeyword(bool on) { on ? Shader::EnableKeyword(kFogKeyword) : Shader::DisableKeyword(kFogKeyword); }

}  // namespace

CustomFog::CustomFog()
    : _fogLutID(Shader::PropertyIdOf("_PPFogLut")),
      _fogParamID(Shader::PropertyIdOf("_PPFogParam")),
      _enableFogY(Shader::PropertyIdOf("_PPEnableFogY")) {}

void CustomFog::DescribeType(ComponentType<CustomFog>& type) {
    type.Field("StartDis", &CustomFog::StartDis)
        .Field("EndDis", &CustomFog::EndDis)
        .Field("StartY", &CustomFog::StartY)
        .Field("SmoothY", &CustomFog::SmoothY)
        .Field("EnableFogY", &CustomFog::EnableFogY);
}

void CustomFog::SetGlobalState(bool isOpen) {
    auto& s = Statics();
    s.globalState = isOpen;
    SetFogKeyword(s.curState && isOpen);
}

bool CustomFog::GlobalState() { return Statics().globalState; }
bool CustomFog::CurState() { return Statics().curState; }

void CustomFog::OnEnable() {
    if (!FogLut) return;
    auto& s = Statics();
    if (s.globalState) SetFogKeyword(true);
    SetShaderParam();
    // Recorded even while the switch is off, so that a later SetGlobalState(true) can turn the
    // keyword on.
    s.curState = true;
}

void CustomFog::OnDisable() {
    if (!FogLut) return;
    SetFogKeyword(false);
    Statics().curState = false;
}

void CustomFog::SetShaderParam() {
    // The black fallback is reached through UpdateShaderParam, since OnEnable returns early
    // without a texture.
    Shader::SetGlobalTexture(_fogLutID, FogLut ? Ref<Texture>(FogLut) : Ref<Texture>(Texture2D::BlackTexture()));
    // Not guarded: equal distances make the first two factors infinite.
    const float d = StartDis - EndDis;
    // Distance times the first factor plus the second equals (distance - StartDis) / (EndDis -
    // StartDis). For 10 and 100 the factors are 1/90 and -1/9, which gives 0 at distance 10 and 1
    // at distance 100.
    Shader::SetGlobalVector(_fogParamID, Vector4(-1.0f / d, StartDis / d, StartY, SmoothY));
    Shader::SetGlobalFloat(_enableFogY, EnableFogY ? 1.0f : 0.0f);
}

}  // namespace Package::SceneEffect

KOVRA_REGISTER_COMPONENT(Package::SceneEffect::CustomFog, "CustomFog")
