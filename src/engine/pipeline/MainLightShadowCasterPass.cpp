/*
 * Lays the main light's cascades out as tiles of one temporary shadow map, renders them and
 * publishes the result to shaders. Setup clears the previous state, computes a slice per cascade
 * and takes the map; Execute draws the slices and sets the globals; OnCameraCleanup returns the
 * map. The held map and m_CreateEmptyShadowmap link these steps: Execute does nothing unless the
 * map is held and the flag is off.
 */
#include "engine/pipeline/MainLightShadowCasterPass.h"

#include <span>

#include "engine/EngineLog.h"
#include "engine/pipeline/CommandBufferPool.h"
#include "engine/pipeline/CullingResults.h"
#include "engine/pipeline/PipelineNames.h"
#include "engine/pipeline/RenderingData.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SystemInfo.h"

namespace Engine {

MainLightShadowCasterPass::MainLightShadowCasterPass(RenderPassEvent evt) {
    renderPassEvent = evt;
    SetProfilingName("Main Light Shadow Map");
}

// Sets the empty flag, which CreateShadowMap alone turns off, so a Setup that fails after this
// point leaves Execute with nothing to do.
void MainLightShadowCasterPass::Clear() {
    // A map still held from an earlier setup of this camera goes back first.
    if (m_MainLightShadowmapTexture) RenderTexture::ReleaseTemporary(m_MainLightShadowmapTexture);
    m_MainLightShadowmapTexture = {};
    for (auto& m : m_MainLightShadowMatrices) m = Matrix4x4::Identity();
    for (auto& s : m_CascadeSlices) s.Clear();
    for (auto& d : m_CascadeSplitDistances) d = Vector4();
    m_ShadowCasterCascadesCount = 0;
    m_CreateEmptyShadowmap = true;
}

// Takes the projection by value, so the row flip does not reach the slice's own matrix. The bias
// halves and shifts: -1 becomes 0, 0 becomes 0.5 and 1 becomes 1.
Matrix4x4 MainLightShadowCasterPass::ShadowTransform(Matrix4x4 projection, const Matrix4x4& view) {
    if (SystemInfo::UsesReversedZBuffer()) projection.SetRow(2, projection.GetRow(2) * -1.0f);
    Matrix4x4 bias = Matrix4x4::Identity();
    bias(0, 0) = bias(1, 1) = bias(2, 2) = 0.5f;
    bias(0, 3) = bias(1, 3) = bias(2, 3) = 0.5f;
    return bias * (projection * view);
}

bool MainLightShadowCasterPass::Setup(RenderingData& renderingData) {
    if (!isSupports) return false;
    Clear();
    const auto& shadowData = renderingData.shadowData;
    if (!shadowData.supportsMainLightShadows) return false;
    const int32_t index = renderingData.lightData.mainLightIndex;
    const auto* lights = renderingData.lightData.visibleLights;
    if (index < 0 || !lights || static_cast<size_t>(index) >= lights->size()) return false;
    const VisibleLight& visible = (*lights)[static_cast<size_t>(index)];
    if (!visible.light || visible.light->Shadows() == LightShadows::None) return false;
    if (visible.lightType != LightType::Directional)
        EngineLog::Warning("Only directional lights are supported as main light.");
    Bounds bounds;
    // The bounds themselves go unused; the call only tests that the light has casters.
    if (!renderingData.cullResults || !renderingData.cullResults->GetShadowCasterBounds(index, bounds)) return false;

    // The cap keeps the loop below inside the fixed-size cascade arrays.
    m_ShadowCasterCascadesCount = std::min(shadowData.mainLightShadowCascadesCount, kMaxCascades);
    m_ShadowmapWidth = shadowData.mainLightShadowmapWidth;
    // Two cascades fill a single row, so half the height is enough. For a 2048 by 2048 setting,
    // two cascades give a 2048 by 1024 map with 1024 tiles at x 0 and 1024; four keep the full
    // height and add a second row at y 1024.
    m_ShadowmapHeight = m_ShadowCasterCascadesCount == 2 ? shadowData.mainLightShadowmapHeight / 2
                                                         : shadowData.mainLightShadowmapHeight;
    const int32_t tile = m_ShadowCasterCascadesCount == 1 ? m_ShadowmapWidth : m_ShadowmapWidth / 2;
    for (int32_t i = 0; i < m_ShadowCasterCascadesCount; ++i) {
        auto& slice = m_CascadeSlices[static_cast<size_t>(i)];
        // A failure here can leave earlier slices filled in, but no map has been taken and the
        // empty flag is still set.
        if (!renderingData.cullResults->ComputeDirectionalShadowMatricesAndCullingPrimitives(
                index, i, m_ShadowCasterCascadesCount, shadowData.mainLightShadowCascadesSplit, tile,
                visible.light->ShadowNearPlane(), slice.viewMatrix, slice.projectionMatrix, slice.splitData))
            return false;
        m_CascadeSplitDistances[static_cast<size_t>(i)] = slice.splitData.cullingSphere;
        slice.offsetX = (i % 2) * tile;
        slice.offsetY = (i / 2) * tile;
        slice.resolution = tile;
        slice.shadowTransform = ShadowTransform(slice.projectionMatrix, slice.viewMatrix);
        // At most four entries are written, so the fifth stays the identity set by Clear.
        m_MainLightShadowMatrices[static_cast<size_t>(i)] = slice.shadowTransform;
    }
    CreateShadowMap(renderingData);
    return true;
}

// Call Clear first: a map still held would be overwritten here without going back to the pool. The
// width and height must already be set.
void MainLightShadowCasterPass::CreateShadowMap(RenderingData& renderingData) {
    RenderTextureDescriptor desc(m_ShadowmapWidth, m_ShadowmapHeight, RenderTextureFormat::Shadowmap, 16);
    m_MainLightShadowmapTexture = RenderTexture::GetTemporary(desc);
    m_MainLightShadowmapTexture->SetFilterMode(FilterMode::Bilinear);
    const float distance = renderingData.cameraData.maxShadowDistance;
    m_MaxShadowDistanceSq = distance * distance;
    m_CascadeBorder = renderingData.shadowData.mainLightShadowCascadeBorder;
    m_CreateEmptyShadowmap = false;
    useNativeRenderPass = true;
}

void MainLightShadowCasterPass::Execute(RenderContext& context, RenderingData& renderingData) {
    // The map is tested as well because cleanup drops it without setting the flag again.
    if (m_CreateEmptyShadowmap || !m_MainLightShadowmapTexture) return;
    const int32_t index = renderingData.lightData.mainLightIndex;
    const auto* lights = renderingData.lightData.visibleLights;
    Ref<Light> light;
    if (lights && index >= 0 && static_cast<size_t>(index) < lights->size()) light = (*lights)[static_cast<size_t>(index)].light;
    auto cmd = CommandBufferPool::Get("MainLightShadow");
    cmd->SetRenderTarget(RenderTargetId(m_MainLightShadowmapTexture), RenderBufferLoadAction::DontCare,
                         RenderBufferStoreAction::Store, RenderBufferLoadAction::DontCare, RenderBufferStoreAction::Store);
    context.ExecuteCommandBuffer(*cmd);
    // The buffer is reused after the draw; without this, the second execution would replay the
    // target change.
    cmd->Clear();
    context.DrawShadows(index, light, m_ShadowmapWidth, m_ShadowmapHeight,
                        std::span<const ShadowSliceData>(m_CascadeSlices.data(), static_cast<size_t>(m_ShadowCasterCascadesCount)));
    cmd->SetGlobalTexture(ShaderPropertyId::mainLightShadowmap, RenderTargetId(m_MainLightShadowmapTexture));
    cmd->SetGlobalMatrix(ShaderPropertyId::mainLightWorldToShadow, m_MainLightShadowMatrices[0]);
    cmd->SetGlobalVector(ShaderPropertyId::mainLightShadowParams,
                         Vector4(1, renderingData.shadowData.supportsSoftShadows ? 1.0f : 0.0f, 0, 0));
    cmd->EnableShaderKeyword(ShaderKeywordStrings::MainLightShadows);
    context.ExecuteCommandBuffer(*cmd);
    CommandBufferPool::Release(cmd);
}

// Dropping the reference keeps a later Clear from releasing the same map twice.
void MainLightShadowCasterPass::OnCameraCleanup(CommandBuffer& /*cmd*/) {
    if (m_MainLightShadowmapTexture) RenderTexture::ReleaseTemporary(m_MainLightShadowmapTexture);
    m_MainLightShadowmapTexture = {};
}

}  // namespace Engine
