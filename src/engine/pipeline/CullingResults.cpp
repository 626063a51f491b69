/*
 * Collects the lights and renderers one camera sees and answers shadow queries from them. Cull
 * clears the old results, then walks the renderers before the lights, because a shadow-casting
 * light takes a copy of the caster box gathered in that walk. visibleLights and shadowCasterBounds
 * grow in step there, so one light index serves both.
 */
#include "engine/pipeline/CullingResults.h"

#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsService.h"
#include "engine/render/Mathf.h"
#include "engine/render/Renderer.h"

namespace Engine {

// A failed query still counts and leaves out untouched.
bool CullingResults::GetShadowCasterBounds(int32_t lightIndex, Bounds& out) const {
    ++queries_;
    if (lightIndex < 0 || static_cast<size_t>(lightIndex) >= shadowCasterBounds.size()) return false;
    const auto& b = shadowCasterBounds[static_cast<size_t>(lightIndex)];
    if (!b) return false;
    out = *b;
    return true;
}

bool CullingResults::ComputeDirectionalShadowMatricesAndCullingPrimitives(
    int32_t lightIndex, int32_t /*cascadeIndex*/, int32_t /*cascadeCount*/, Vector3 /*splitRatio*/,
    int32_t /*resolution*/, float nearPlaneOffset, Matrix4x4& view, Matrix4x4& projection,
    ShadowSplitData& split) const {
    if (failDirectionalShadowMatrices) return false;
    if (lightIndex < 0 || static_cast<size_t>(lightIndex) >= visibleLights.size()) return false;
    // The range check above covers visibleLights, so this lookup relies on both vectors having the
    // same length.
    const auto& casters = shadowCasterBounds[static_cast<size_t>(lightIndex)];
    const auto& light = visibleLights[static_cast<size_t>(lightIndex)].light;
    if (!casters || !light) return false;
    const Quaternion rotation = light->Owner().GetTransform().Rotation();
    const Matrix4x4 toLight = Matrix4x4::Rotate(rotation).Inverse();
    Vector3 lo(Mathf::MaxValue, Mathf::MaxValue, Mathf::MaxValue), hi = -lo;
    const Vector3 bmin = casters->Min(), bmax = casters->Max();
    // The bits of i pick a corner: i = 5 takes max x, min y and max z. After rotation an extreme
    // can come from any of the eight.
    for (int i = 0; i < 8; ++i) {
        const Vector3 p = toLight.MultiplyPoint3x4(
            {(i & 1) ? bmax.x : bmin.x, (i & 2) ? bmax.y : bmin.y, (i & 4) ? bmax.z : bmin.z});
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    // The eye sits nearPlaneOffset behind the nearest caster. With lo.z 4, hi.z 10 and offset 0.2
    // it is at 3.8, so near is 0.2 and far 6.2.
    const Vector3 eyeLocal((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, lo.z - nearPlaneOffset);
    const Vector3 eye = Matrix4x4::Rotate(rotation).MultiplyPoint3x4(eyeLocal);
    projection = Matrix4x4::Ortho((hi.x - lo.x) * -0.5f, (hi.x - lo.x) * 0.5f, (hi.y - lo.y) * -0.5f,
                                  (hi.y - lo.y) * 0.5f, nearPlaneOffset, hi.z - lo.z + nearPlaneOffset);
    // The scale negates z, so casters in front of the light get negative view z.
    view = Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::TRS(eye, rotation, Vector3::One()).Inverse();
    split = ShadowSplitData();
    split.cullingSphere = Vector4(casters->center, casters->extents.Magnitude());
    split.shadowCascadeBlendCullingFactor = 1;
    return true;
}

void CullingResults::Clear() {
    visibleLights.clear();
    visibleRenderers.clear();
    shadowCasterBounds.clear();
    failDirectionalShadowMatrices = false;
    queries_ = 0;
}

void CullingResults::Cull(const Camera& camera) {
    Clear();
    auto& graphics = GraphicsService::Current();
    const auto mask = static_cast<uint32_t>(camera.CullingMask());
    std::optional<Bounds> casters;
    const auto& renderers = graphics.EnabledRenderers();
    for (size_t i = 0; i < renderers.size(); ++i) {
        Renderer* r = renderers[i];
        if (!r->IsActiveAndEnabled()) continue;
        // Masking with 31 keeps the shift within the 32-bit width; layer 5 tests bit 32.
        if ((mask & (1u << (static_cast<uint32_t>(r->Owner().Layer()) & 31u))) == 0) continue;
        visibleRenderers.push_back(r);
        if (r->ShadowCasting() == ShadowCastingMode::Off) continue;
        const Bounds& b = graphics.BoundsOf(r, i);
        // The first caster seeds the box; with no casters it stays empty.
        if (casters) casters->Encapsulate(b);
        else casters = b;
    }
    for (Light* l : graphics.EnabledLights()) {
        if (!l->IsActiveAndEnabled()) continue;
        VisibleLight v;
        v.light = l->Self<Light>();
        v.lightType = l->Type();
        v.finalColor = l->GetColor() * l->Intensity();
        v.localToWorldMatrix = l->Owner().GetTransform().LocalToWorldMatrix();
        visibleLights.push_back(std::move(v));
        // Shadowless lights push an empty entry too, which keeps the indices aligned.
        shadowCasterBounds.push_back(l->Shadows() == LightShadows::None ? std::nullopt : casters);
    }
}

}  // namespace Engine
