/*
 * Records one camera's colour conversion into a pooled command buffer and submits it in a single
 * step at the end. The order carries the meaning: the front buffer is sized, the blit and the
 * screenshot read the source, and only then are the back buffer and depth resized and the buffers
 * swapped. Setup has to come before Execute, which compares its size with the shared descriptor.
 */
#include "engine/pipeline/BlitPass.h"

#include "engine/EngineLog.h"
#include "engine/pipeline/CommandBufferPool.h"
#include "engine/pipeline/CustomScreenshotUtil.h"
#include "engine/pipeline/PipelineNames.h"
#include "engine/pipeline/PipelineRenderer.h"
#include "engine/pipeline/RenderingData.h"
#include "engine/render/RenderContext.h"

namespace Engine {

BlitPass::BlitPass(RenderPassEvent evt, Ref<Engine::Material> blitMaterial) : m_BlitMaterial(std::move(blitMaterial)) {
    renderPassEvent = evt;
    SetProfilingName("BlitPass");
    useNativeRenderPass = false;
}

// The values stay in force for every Execute until the next Setup; before the first one the size
// is 0 by 0.
void BlitPass::Setup(int32_t width, int32_t height, BlitColorTransform transform) {
    m_Width = width;
    m_Height = height;
    m_BlitColorTransform = transform;
}

void BlitPass::Execute(RenderContext& context, RenderingData& renderingData) {
    if (!m_BlitMaterial) {
        // A missing material prints as empty text, whether it was never set or destroyed.
        EngineLog::ErrorFormat(nullptr,
                               "Missing {0}. {1} render pass will not execute. Check for missing reference in the "
                               "renderer resources.",
                               {std::string(), TypeName()});
        return;
    }
    auto& cd = renderingData.cameraData;
    PipelineRenderer* renderer = cd.renderer;
    // Leaves before a command buffer is taken, so no early exit has one to give back.
    if (!renderer) return;
    auto cmd = CommandBufferPool::Get();
    auto& buffers = renderer->ColorBufferSystem();
    // A copy from before any resizing; the depth resize below starts from it and gets the new size
    // separately.
    const RenderTextureDescriptor desc = buffers.Descriptor();
    bool resized = false;
    if (desc.width != m_Width || desc.height != m_Height) {
        // With a 1280x720 descriptor and a Setup of 1920x1080, the front buffer is resized here,
        // before its id is fetched as the blit target. The back buffer waits until the source has
        // been read.
        buffers.ReSizeFrontBuffer(*cmd, m_Width, m_Height);
        resized = true;
    }
    // Each branch also turns the opposite keyword off, so the two conversions are never on
    // together; None touches neither and the blit relies on both being off.
    if (m_BlitColorTransform == BlitColorTransform::Line2Gamma) {
        cmd->EnableShaderKeyword(ShaderKeywordStrings::LinearToSRGBConversion);
        cmd->DisableShaderKeyword(ShaderKeywordStrings::SRGBToLinearConversion);
    } else if (m_BlitColorTransform == BlitColorTransform::Gamma2Line) {
        cmd->DisableShaderKeyword(ShaderKeywordStrings::LinearToSRGBConversion);
        cmd->EnableShaderKeyword(ShaderKeywordStrings::SRGBToLinearConversion);
    }
    const RenderTargetId source = renderer->cameraColorTarget();
    const RenderTargetId front = buffers.GetFrontBuffer();
    // The blit overwrites the colour, so the old content need not be loaded; depth is neither
    // loaded nor kept.
    cmd->SetRenderTarget(front, RenderBufferLoadAction::DontCare, RenderBufferStoreAction::Store,
                         RenderBufferLoadAction::DontCare, RenderBufferStoreAction::DontCare);
    cmd->Blit(source, front, m_BlitMaterial, 0);
    // Both are switched off whichever branch ran, so that later draws do not inherit the
    // conversion.
    cmd->DisableShaderKeyword(ShaderKeywordStrings::LinearToSRGBConversion);
    cmd->DisableShaderKeyword(ShaderKeywordStrings::SRGBToLinearConversion);
    CustomScreenshotUtil::SaveScreenshotSceneTex(*cmd, cd, m_BlitColorTransform == BlitColorTransform::Line2Gamma,
                                                 source);
    if (resized) {
        buffers.ReSizeBackBufferAndSave(*cmd, m_Width, m_Height);
        RenderTextureDescriptor depthDesc = desc;
        renderer->ResizeDepth(*cmd, depthDesc, m_Width, m_Height);
    }
    renderer->SwapColorBuffer(*cmd);
    // Must come before Release, which clears the recorded commands.
    context.ExecuteCommandBuffer(*cmd);
    CommandBufferPool::Release(cmd);
}

}  // namespace Engine
