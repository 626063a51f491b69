/*
 * Blits the source stored by Setup to the screen or to the camera's target texture, all through
 * one pooled command buffer. Setup's values persist, so Execute uses the latest ones. Keywords and
 * the source binding are recorded ahead of the blit because its shader can only see state set
 * before it.
 */
#include "engine/pipeline/FinalBlitPass.h"

#include "engine/pipeline/CommandBufferPool.h"
#include "engine/pipeline/CustomScreenshotUtil.h"
#include "engine/pipeline/PipelineNames.h"
#include "engine/pipeline/RenderingData.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SystemInfo.h"

namespace Engine {

FinalBlitPass::FinalBlitPass(RenderPassEvent evt, Ref<Material> blitMaterial) : m_BlitMaterial(std::move(blitMaterial)) {
    renderPassEvent = evt;
    SetProfilingName("Final Blit");
}

void FinalBlitPass::Setup(const RenderTextureDescriptor& baseDescriptor, const RenderTargetId& colorHandle, bool isLine) {
    m_Descriptor = baseDescriptor;
    m_Source = colorHandle;
    m_IsLine = isLine;
}

void FinalBlitPass::Execute(RenderContext& context, RenderingData& renderingData) {
    auto& cd = renderingData.cameraData;
    auto cmd = CommandBufferPool::Get("Final Blit");
    cmd->SetKeyword(ShaderKeywordStrings::LinearToSRGBConversion, Device::Info().backbufferNeedsSrgbConversion);
    cmd->SetKeyword(ShaderKeywordStrings::SRGBToLinearConversion, !m_IsLine);
    cmd->SetGlobalTexture(ShaderPropertyId::sourceTex, m_Source);
    CustomScreenshotUtil::SaveScreenshotTex(*cmd, cd, m_Source);
    const RenderTargetId target = cd.targetTexture ? RenderTargetId(cd.targetTexture) : RenderTargetId::CameraTarget();
    // The old colour is not loaded, so the blit has to fill the target; depth is neither loaded
    // nor kept.
    cmd->SetRenderTarget(target, RenderBufferLoadAction::DontCare, RenderBufferStoreAction::Store,
                         RenderBufferLoadAction::DontCare, RenderBufferStoreAction::DontCare);
    if (m_BlitMaterial) cmd->Blit(m_Source, target, m_BlitMaterial, 0);
    else cmd->Blit(m_Source, target);
    // Shader keywords outlast this buffer, so leaving them on would affect later draws.
    cmd->DisableShaderKeyword(ShaderKeywordStrings::SRGBToLinearConversion);
    cmd->DisableShaderKeyword(ShaderKeywordStrings::LinearToSRGBConversion);
    context.ExecuteCommandBuffer(*cmd);
    CommandBufferPool::Release(cmd);
}

}  // namespace Engine
