/*
 * Builds a shadow material and one render pass when enabled, then keeps the material in step with
 * the component's fields. OnEnable creates both, writes the material values and hands the pass to
 * CustomRenderFeature; OnDisable only hides it. In CommonBuffer mode `_list` mirrors what `_cmd`
 * has recorded: AddShadow appends to both, while RemoveShadow edits the list and lets FlushShadow
 * rebuild the buffer. AddShadow therefore has an effect only after a first enabling has created
 * the buffer.
 */
#include "scene_effects/PlanarShadow.h"

#include <algorithm>

#include "engine/AppInfo.h"
#include "engine/ComponentRegistry.h"
#include "engine/EngineLog.h"
#include "engine/Errors.h"
#include "engine/Runtime.h"
#include "engine/pipeline/DrawObjectsPass.h"
#include "render/CommandBufferPass.h"
#include "render/CustomRenderFeature.h"

namespace Package::SceneEffect {

using namespace Engine;
using RenderExtension::CommandBufferPass;
using RenderExtension::CustomRenderFeature;

namespace {

struct ShadowIds {
    int32_t color = Shader::PropertyIdOf("_ShadowColor");
    int32_t plane = Shader::PropertyIdOf("_ShadowPlane");
    int32_t projDir = Shader::PropertyIdOf("_ShadowProjDir");
    int32_t offsetFactor = Shader::PropertyIdOf("_OffsetFactor");
    int32_t offset = Shader::PropertyIdOf("_ShadowOffset");
};

// The function-local static delays the lookups until the first material write instead of running
// them during static initialisation; all components then share the one set of ids.
const ShadowIds& Ids() {
    static const ShadowIds ids;
    return ids;
}

}  // namespace

std::string_view EnumName(PlanarShadow::ShadowEnum type) {
    switch (type) {
        case PlanarShadow::ShadowEnum::Feature: return "Feature";
        case PlanarShadow::ShadowEnum::CommonBuffer: return "CommonBuffer";
    }
    return {};
}

void PlanarShadow::DescribeType(ComponentType<PlanarShadow>& type) {
    type.Field("type", &PlanarShadow::type)
        .Field("renderQueueType", &PlanarShadow::renderQueueType)
        .Field("renderPassEvent", &PlanarShadow::renderPassEvent)
        .Field("layerMask", &PlanarShadow::layerMask)
        .Field("shadowCol", &PlanarShadow::shadowCol)
        .Field("OffsetFactor", &PlanarShadow::OffsetFactor)
        .Field("isWorldPos", &PlanarShadow::isWorldPos)
        .Field("ShadowPlane", &PlanarShadow::ShadowPlane)
        .Field("FollowTargetTrans", &PlanarShadow::FollowTargetTrans)
        .Field("ShadowOffset", &PlanarShadow::ShadowOffset)
        .Field("ShadowProjDir", &PlanarShadow::ShadowProjDir);
}

void PlanarShadow::OnEnable() {
    const bool playing = App::IsPlaying();
    // In play mode an existing pass skips this whole block, so a later change of `type` or
    // `renderPassEvent` does not reach the pass already built.
    if (!_pass || !playing) {
        if (!playing) ReleaseEditModeObjects();
        _overrideMaterial = Material::Create(shadowShader);
        _overrideMaterial->SetHideFlags(HideFlags::HideAndDontSave);
        switch (type) {
            case ShadowEnum::Feature: {
                auto pass = std::make_shared<RenderObjectsPass>("", renderPassEvent, std::vector<std::string>{},
                                                                renderQueueType, layerMask);
                pass->overrideMaterial = _overrideMaterial;
                const RenderQueueRange range = renderQueueType == RenderQueueType::Transparent
                                                   ? RenderQueueRange::All()
                                                   : RenderQueueRange::Opaque();
                pass->filteringSettings.renderQueueMin = range.lowerBound;
                pass->filteringSettings.renderQueueMax = range.upperBound;
                pass->filteringSettings.layerMask = layerMask;
                // All 32 bits are set, so rendering layers exclude nothing and `layerMask` alone
                // decides by layer.
                pass->filteringSettings.renderingLayerMask = 0xFFFFFFFFu;
                pass->filteringSettings.excludeMotionVectorObjects = false;
                _pass = std::move(pass);
                break;
            }
            case ShadowEnum::CommonBuffer: {
                auto pass = std::make_shared<CommandBufferPass>(renderPassEvent);
                _cmd = CommandBuffer::Create();
                // The component keeps its own reference to the buffer, so AddShadow and
                // FlushShadow can go on recording after the pass has received it.
                pass->AddCommand(_cmd);
                _pass = std::move(pass);
                break;
            }
            default: throw ArgumentOutOfRangeError("type " + std::to_string(static_cast<int32_t>(type)));
        }
        WriteMaterialValues();
        // The new buffer starts empty while the list still holds the renderers recorded before.
        if (!playing && _cmd && !_list.empty()) FlushShadow();
    }
    // Runs on every enabling, also when the pass is reused, because OnDisable has hidden it.
    CustomRenderFeature::Show(_pass, Owner().Layer());
}

// Every step tolerates a missing object, since the first enabling finds none of them. `_list` is
// left alone on purpose: OnEnable records the new buffer from it.
void PlanarShadow::ReleaseEditModeObjects() {
    auto& runtime = Owner().GetRuntime();
    if (_overrideMaterial) runtime.DestroyAssetNow(_overrideMaterial);
    _overrideMaterial = {};
    // A pass enabled twice without a disable in between must not stay shown with a destroyed material.
    if (_pass) CustomRenderFeature::Hide(_pass);
    // Dropped only after Hide, which needs the pointer to find the pass.
    _pass.reset();
    if (_cmd) {
        _cmd->Clear();
        runtime.DestroyAssetNow(_cmd);
    }
    _cmd = {};
}

// Needs `_overrideMaterial` to exist; OnEnable calls it right after creating the material. The
// three-component vectors are widened with w = 0, whereas ShadowPlane goes in whole because its w
// carries the height.
void PlanarShadow::WriteMaterialValues() {
    const auto& ids = Ids();
    _overrideMaterial->SetColor(ids.color, shadowCol);
    _overrideMaterial->SetVector(ids.projDir, Vector4(ShadowProjDir.x, ShadowProjDir.y, ShadowProjDir.z, 0));
    _overrideMaterial->SetVector(ids.plane, ShadowPlane);
    _overrideMaterial->SetFloat(ids.offsetFactor, static_cast<float>(OffsetFactor));
    _overrideMaterial->SetVector(ids.offset, Vector4(ShadowOffset.x, ShadowOffset.y, ShadowOffset.z, 0));
    _overrideMaterial->SetKeyword("WORLD_POS", isWorldPos);
}

void PlanarShadow::OnUpdate() {
    if (FollowTargetTrans) SetShadowHeight(FollowTargetTrans->GetTransform().Position().y);
}

void PlanarShadow::SetShadowHeight(float height) {
    ShadowPlane.w = height;
    if (_overrideMaterial)
        _overrideMaterial->SetVector(Ids().plane, Vector4(ShadowPlane.x, ShadowPlane.y, ShadowPlane.z, height));
}

// Changes only the alpha of `shadowCol` and, like SetShadowHeight, keeps the value for a material
// made later.
void PlanarShadow::SetShadowAlpha(float alpha) {
    shadowCol.a = alpha;
    if (_overrideMaterial) _overrideMaterial->SetColor(Ids().color, shadowCol);
}

void PlanarShadow::OnDisable() {
    if (_pass) CustomRenderFeature::Hide(_pass);
}

void PlanarShadow::OnDestroy() {
    if (_overrideMaterial) Owner().GetRuntime().DestroyAsset(_overrideMaterial);
}

// Issues one draw per material slot, with the shadow material in place of the slot's own: a
// renderer with three materials gives draws for slots 0, 1 and 2. Callers must have checked that
// the buffer exists and the renderer is alive.
void PlanarShadow::Record(const Ref<Renderer>& renderer) {
    const int32_t count = static_cast<int32_t>(renderer->SharedMaterials().size());
    for (int32_t i = 0; i < count; ++i) _cmd->DrawRenderer(renderer, _overrideMaterial, i, -1);
}

void PlanarShadow::AddShadow(const Ref<SceneObject>& obj, bool includeInactive) {
    if (type != ShadowEnum::CommonBuffer) {
        EngineLog::ErrorFormat(this, "==={0}不支持AddShadow======", {type});
        return;
    }
    if (!obj || !_cmd) return;
    for (auto& r : obj->GetAllInChildren<Renderer>(includeInactive)) {
        // Masking with 31 keeps the shift within 32 bits. Layer 8 gives 0x100; with the default
        // `layerMask` of 0 no layer passes the test.
        const uint32_t bit = 1u << (static_cast<uint32_t>(r->Owner().Layer()) & 31u);
        if ((static_cast<uint32_t>(layerMask) & bit) == 0) return;
        // A renderer already listed is not recorded again, so adding a parent after its child does
        // not draw the child's shadow twice.
        if (std::find(_list.begin(), _list.end(), r) != _list.end()) continue;
        Record(r);
        _list.push_back(r);
    }
}

// Takes the renderers out of the list and then re-records everything that remains. With
// `includeInactive` false, renderers that became inactive after being added are not found here, so
// they stay listed.
void PlanarShadow::RemoveShadow(const Ref<SceneObject>& obj, bool includeInactive) {
    if (!obj) return;
    for (auto& r : obj->GetAllInChildren<Renderer>(includeInactive))
        if (auto it = std::find(_list.begin(), _list.end(), r); it != _list.end()) _list.erase(it);
    FlushShadow();
}

void PlanarShadow::FlushShadow() {
    if (!_cmd) return;
    _cmd->Clear();
    // Walking backwards lets an entry be erased without shifting those still to visit. For [a,
    // destroyed, c] it records c, erases the middle entry and records a. An empty list just leaves
    // the buffer cleared.
    for (size_t i = _list.size(); i-- > 0;) {
        if (!_list[i]) {
            _list.erase(_list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        Record(_list[i]);
    }
}

}  // namespace Package::SceneEffect

KOVRA_REGISTER_COMPONENT(Package::SceneEffect::PlanarShadow, "PlanarShadow")
