/*
 * Draws the renderers that culling found, filtered by settings fixed at construction. The
 * constructor turns tags, queue range and layer mask into drawing_ and filtering_, and Execute
 * hands both to the context after submitting a command buffer with the UI flag and the targets.
 * The flag from Setup holds until the next Setup.
 */
#include "engine/pipeline/DrawObjectsPass.h"

#include "engine/pipeline/CommandBufferPool.h"
#include "engine/pipeline/CullingResults.h"
#include "engine/pipeline/PipelineNames.h"
#include "engine/pipeline/PipelineRenderer.h"
#include "engine/pipeline/RenderingData.h"

namespace Engine {

const std::vector<std::string>& DrawObjectsPass::DefaultShaderTags() {
    static const std::vector<std::string> tags = {
        ShaderPassTags::Unlit, ShaderPassTags::Forward, ShaderPassTags::ForwardOnly,
        "Custom1", "Custom2", "Custom3", "Custom4", "Custom5", "Custom6", "Custom7", "Custom8", "Custom9"};
    return tags;
}

DrawObjectsPass::DrawObjectsPass(std::string profilerTag, bool opaque, RenderPassEvent evt, RenderQueueRange range,
                                 int32_t layerMask, StencilState stencilState, int32_t stencilReference)
    : DrawObjectsPass(std::move(profilerTag), DefaultShaderTags(), opaque, evt, range, layerMask, stencilState,
                      stencilReference) {}

DrawObjectsPass::DrawObjectsPass(std::string profilerTag, std::vector<std::string> shaderTags, bool opaque,
                                 RenderPassEvent evt, RenderQueueRange range, int32_t layerMask,
                                 StencilState stencilState, int32_t stencilReference)
    : m_IsOpaque(opaque), tags_(std::move(shaderTags)), range_(range), stencil_(stencilState),
      stencilReference_(stencilReference) {
    SetProfilingName(std::move(profilerTag));
    renderPassEvent = evt;
    // Reads tags_, since shaderTags was moved from in the initializer list.
    for (const auto& t : tags_) drawing_.shaderTagIds.push_back(ShaderIds::Get(t));
    filtering_.renderQueueMin = range.lowerBound;
    filtering_.renderQueueMax = range.upperBound;
    filtering_.layerMask = layerMask;
}

void DrawObjectsPass::Execute(RenderContext& context, RenderingData& renderingData) {
    auto& cd = renderingData.cameraData;
    auto cmd = CommandBufferPool::Get(ProfilingName());
    cmd->SetGlobalFloat(ShaderPropertyId::isInUICamera, m_IsUICamera ? 1.0f : 0.0f);
    // Loading colour and depth keeps what earlier passes drew. Without a renderer no target is set
    // here, so the current one stays bound.
    if (cd.renderer)
        cmd->SetRenderTarget(cd.renderer->cameraColorTarget(), RenderBufferLoadAction::Load, RenderBufferStoreAction::Store,
                             cd.renderer->cameraDepthTarget(), RenderBufferLoadAction::Load,
                             RenderBufferStoreAction::Store);
    // Must run before DrawRenderers, which goes straight to the context and would otherwise draw
    // with the previous flag and targets.
    context.ExecuteCommandBuffer(*cmd);
    CommandBufferPool::Release(cmd);
    // Without a camera the mask is -1, which has all bits set and so excludes no layer.
    if (renderingData.cullResults)
        context.DrawRenderers(renderingData.cullResults->visibleRenderers, cd.camera ? cd.camera->CullingMask() : -1,
                              drawing_, filtering_);
}

}  // namespace Engine
