/*
 * Drives scene-wide darkening through global shader state and marks chosen renderers as exempt
 * from it. The global values belong to whichever effect wrote them last, by enabling or by
 * SetDarkValue, while a shared list of enabled effects decides when they are reset. Exemptions are
 * separate: an effect remembers the renderers it marked, and they outlast disabling until they are
 * removed, cleared or the effect is destroyed.
 */
#include "scene_effects/GlobalDarkEffect.h"

#include <algorithm>

#include "engine/AppInfo.h"
#include "engine/ComponentRegistry.h"
#include "engine/render/Shader.h"
#include "render/MaterialPropertyBlockCache.h"

namespace Package::SceneEffect {

using namespace Engine;
using RenderExtension::MaterialPropertyBlockCache;

namespace {

constexpr const char* GLOBAL_DARK_KEY = "GLOBAL_DARK";

// Built at first use, so components can reach the list regardless of the order in which globals
// are initialized.
std::vector<Ref<GlobalDarkEffect>>& Statics() {
    static std::vector<Ref<GlobalDarkEffect>> darkList;
    return darkList;
}

void SetDarkGlobals(float dark, bool local) {
    Shader::SetGlobalFloat(GlobalDarkEffect::GlobalDarkId(), dark);
    Shader::SetGlobalFloat(GlobalDarkEffect::LocalDarkId(), local ? 1.0f : 0.0f);
}

}  // namespace

int32_t GlobalDarkEffect::GlobalDarkId() {
    static const int32_t id = Shader::PropertyIdOf("_GlobalDark");
    return id;
}

int32_t GlobalDarkEffect::ImmuneDarkId() {
    static const int32_t id = Shader::PropertyIdOf("_ImmuneGlobalDark");
    return id;
}

int32_t GlobalDarkEffect::LocalDarkId() {
    static const int32_t id = Shader::PropertyIdOf("_LocalDark");
    return id;
}

const std::vector<Ref<GlobalDarkEffect>>& GlobalDarkEffect::DarkList() { return Statics(); }

void GlobalDarkEffect::DescribeType(ComponentType<GlobalDarkEffect>& type) {
    type.Field("g_dark", &GlobalDarkEffect::g_dark).Field("localDark", &GlobalDarkEffect::localDark);
}

void GlobalDarkEffect::OnEnable() {
    Shader::EnableKeyword(GLOBAL_DARK_KEY);
    SetDarkGlobals(g_dark, localDark);
    _mpb.emplace();
    Statics().push_back(Self<GlobalDarkEffect>());
}

void GlobalDarkEffect::OnDisable() {
    auto& list = Statics();
    // Matches by address; erasing in place keeps the remaining effects in order of enabling. An
    // effect missing from the list changes nothing here.
    if (auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.Get() == this; });
        it != list.end())
        list.erase(it);
    if (list.empty()) {
        Shader::DisableKeyword(GLOBAL_DARK_KEY);
        SetDarkGlobals(0, false);
    }
    // Otherwise the most recent remaining effect is enabled already: nothing is applied again.
}

// Disabling leaves the marks in place, so they are taken back here, before the list of marked
// renderers is lost.
void GlobalDarkEffect::OnDestroy() { ClearRender(); }

// The keyword follows the sign of the value: 0.5 turns it on, 0 or less turns it off. Storing the
// value lets the next enabling apply it again.
void GlobalDarkEffect::SetDarkValue(float v) {
    SetDarkGlobals(v, localDark);
    v > 0 ? Shader::EnableKeyword(GLOBAL_DARK_KEY) : Shader::DisableKeyword(GLOBAL_DARK_KEY);
    g_dark = v;
}

void GlobalDarkEffect::AddLightObj(const Ref<SceneObject>& obj) {
    if (!obj) return;
    for (auto& r : obj->GetAllInChildren<Renderer>(true)) {
        SetRenderValue(r, 1);
        // Adding an object twice sets the mark again but stores the renderer once, so the single
        // erase in RemoveLightObj is enough.
        if (std::find(_mList.begin(), _mList.end(), r) == _mList.end()) _mList.push_back(r);
    }
}

void GlobalDarkEffect::RemoveLightObj(const Ref<SceneObject>& obj) {
    if (!obj) return;
    // Renderers on inactive descendants are skipped here, so they stay marked and remembered until
    // ClearRender.
    for (auto& r : obj->GetAllInChildren<Renderer>(false)) {
        SetRenderValue(r, 0);
        if (auto it = std::find(_mList.begin(), _mList.end(), r); it != _mList.end()) _mList.erase(it);
    }
}

void GlobalDarkEffect::ClearRender() {
    for (auto& r : _mList)
        if (r) SetRenderValue(r, 0);
    _mList.clear();
}

// The renderer must not be null, as it is dereferenced at once; ClearRender tests its entries for
// that reason.
void GlobalDarkEffect::SetRenderValue(const Ref<Renderer>& renderer, float value) {
    auto cache = renderer->Owner().Get<MaterialPropertyBlockCache>();
    const bool particle = dynamic_cast<ParticleSystemRenderer*>(renderer.Get()) != nullptr;
    if (!App::IsPlaying() || cache || particle) {
        if (!_mpb) _mpb.emplace();
        // The current block is read first so that other values in it survive when the whole block
        // is written back.
        renderer->GetPropertyBlock(*_mpb);
        _mpb->SetFloat(ImmuneDarkId(), value);
        // The cache is told as well, so that its record for this renderer agrees with the block.
        if (cache) cache->SetProperty(renderer, ImmuneDarkId(), value);
        renderer->SetPropertyBlock(*_mpb);
        return;
    }
    // Reached in play mode for a non-particle renderer without a cache.
    for (auto& material : renderer->Materials())
        if (material) material->SetFloat(ImmuneDarkId(), value);
}

}  // namespace Package::SceneEffect

KOVRA_REGISTER_COMPONENT(Package::SceneEffect::GlobalDarkEffect, "GlobalDarkEffect")
