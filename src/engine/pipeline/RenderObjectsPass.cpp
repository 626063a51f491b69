/*
 * Draws the visible renderers that match a queue range and a layer mask, by default with the
 * pipeline's own shader tags. The constructor fixes the tags and fills the public filter; Execute
 * rebuilds the drawing settings from the current public fields, so changes to them apply from the
 * next run.
 */
#include "engine/pipeline/RenderObjectsPass.h"

#include "engine/pipeline/CullingResults.h"
#include "engine/pipeline/DrawObjectsPass.h"
#include "engine/pipeline/PipelineNames.h"
#include "engine/pipeline/RenderingData.h"

namespace Engine {

RenderObjectsPass::RenderObjectsPass(std::string profilerTag, RenderPassEvent evt, std::vector<std::string> shaderTags,
                                     RenderQueueType queueType, int32_t layerMask, CustomCameraSettings cameraSettings)
    : tags_(std::move(shaderTags)), queueType_(queueType), cameraSettings_(cameraSettings) {
    SetProfilingName(std::move(profilerTag));
    renderPassEvent = evt;
    if (tags_.empty()) tags_ = {ShaderPassTags::Unlit, ShaderPassTags::Forward, ShaderPassTags::ForwardOnly};
    // Opaque is the fallback for any queue type other than Transparent.
    const RenderQueueRange range =
        queueType == RenderQueueType::Transparent ? RenderQueueRange::Transparent() : RenderQueueRange::Opaque();
    filteringSettings.renderQueueMin = range.lowerBound;
    filteringSettings.renderQueueMax = range.upperBound;
    filteringSettings.layerMask = layerMask;
}

void RenderObjectsPass::Execute(RenderContext& context, RenderingData& renderingData) {
    if (!renderingData.cullResults) return;
    // drawing_ is kept between frames, so without the clear the tag list would grow with each
    // Execute.
    drawing_.shaderTagIds.clear();
    for (const auto& t : tags_) drawing_.shaderTagIds.push_back(ShaderIds::Get(t));
    drawing_.overrideMaterial = overrideMaterial;
    drawing_.overrideMaterialPass = overrideMaterialPassIndex;
    const auto& cd = renderingData.cameraData;
    // Without a camera the mask is -1, all bits set, which excludes no layer.
    context.DrawRenderers(renderingData.cullResults->visibleRenderers, cd.camera ? cd.camera->CullingMask() : -1,
                          drawing_, filteringSettings);
}

}  // namespace Engine
