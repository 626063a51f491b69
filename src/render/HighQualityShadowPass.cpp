/*
 * Renders shadows for a chosen light by preparing the inherited pass's cascade data itself and
 * then running the inherited Execute. Setup finds the light, gets its caster bounds, fills the
 * slices and creates the map; a false result makes the registry skip the pass for that camera.
 * Execute relies on the light index left by Setup, so Setup has to succeed first for the same
 * camera.
 */
#include "render/HighQualityShadowPass.h"

#include <algorithm>

#include "engine/EngineLog.h"
#include "engine/SceneObject.h"
#include "engine/pipeline/CullingResults.h"
#include "engine/pipeline/RenderingData.h"
#include "render/HighQualityShadowUtils.h"

namespace Package::RenderExtension {

using namespace Engine;

HighQualityShadowPass::HighQualityShadowPass(RenderPassEvent evt) : MainLightShadowCasterPass(evt) {}

// Compares light references instead of using mainLightIndex, so the chosen light need not be the
// frame's main light. A null list, an empty reference or a light that is not visible gives -1.
int32_t HighQualityShadowPass::_GetShadowLightIdx(const RenderingData& renderingData) const {
    const auto* lights = renderingData.lightData.visibleLights;
    if (!lights || _light.IsNone()) return -1;
    for (size_t i = 0; i < lights->size(); ++i)
        if ((*lights)[i].light == _light) return static_cast<int32_t>(i);
    return -1;
}

bool HighQualityShadowPass::Setup(RenderingData& renderingData) {
    if (!renderingData.shadowData.supportsMainLightShadows) return false;
    Clear();
    _shadowLightIdx = _GetShadowLightIdx(renderingData);
    // This has to return before the cast below, where -1 as size_t would index far outside the
    // list.
    if (_shadowLightIdx == -1) return false;
    const VisibleLight& visible = (*renderingData.lightData.visibleLights)[static_cast<size_t>(_shadowLightIdx)];
    if (!visible.light || visible.light->Shadows() == LightShadows::None) return false;
    if (visible.lightType != LightType::Directional)
        EngineLog::Warning("Only directional lights are supported as main light.");
    // Without caster bounds there is nothing to fit, so no map is made for this camera.
    if (!renderingData.cullResults || !renderingData.cullResults->GetShadowCasterBounds(_shadowLightIdx, _bounds))
        return false;
    HighQualityShadowUtils::GetCorners(_bounds, _corners);

    // The slice arrays hold four cascades; a larger count would write past them.
    m_ShadowCasterCascadesCount = std::clamp(renderingData.shadowData.mainLightShadowCascadesCount, 0, kMaxCascades);
    m_ShadowmapHeight = _shadowSize;
    m_ShadowmapWidth = _shadowSize;
    const Transform& lightTransform = visible.light->Owner().GetTransform();
    for (int32_t i = 0; i < m_ShadowCasterCascadesCount; ++i) {
        const auto k = static_cast<size_t>(i);
        ShadowSliceData& slice = m_CascadeSlices[k];
        Matrix4x4 view, projection;
        HighQualityShadowUtils::ExtractDirectionalLightMatrix(_bounds, _corners, i, _shadowSize,
                                                              m_CascadeSplitDistances[k], slice, view, projection,
                                                              lightTransform);
        m_MainLightShadowMatrices[k] = slice.shadowTransform;
    }
    CreateShadowMap(renderingData);
    return true;
}

void HighQualityShadowPass::Execute(RenderContext& context, RenderingData& renderingData) {
    // The caller's data is changed in place, so the index is saved here and put back for whatever
    // reads it next.
    const int32_t mainLightIndex = renderingData.lightData.mainLightIndex;
    renderingData.lightData.mainLightIndex = _shadowLightIdx;
    MainLightShadowCasterPass::Execute(context, renderingData);
    renderingData.lightData.mainLightIndex = mainLightIndex;
}

}  // namespace Package::RenderExtension
