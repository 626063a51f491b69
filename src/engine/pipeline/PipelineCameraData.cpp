/*
 * Looks up the renderer a camera uses through the current pipeline's asset, and hands out the
 * overlay stack only if that renderer can stack.
 */
#include "engine/pipeline/PipelineCameraData.h"

#include "engine/EngineLog.h"
#include "engine/SceneObject.h"
#include "engine/pipeline/PipelineAsset.h"
#include "engine/pipeline/PipelineRenderer.h"
#include "engine/pipeline/RenderPipeline.h"

namespace Engine {

std::vector<Ref<Camera>>* PipelineCameraData::CameraStack() {
    PipelineRenderer* renderer = OwningRenderer();
    if (renderer && !renderer->SupportsCameraStacking()) {
        EngineLog::Warning("The renderer \"" + renderer->Name() + "\" of camera \"" + Owner().Name() +
                               "\" does not support camera stacking; its camera stack is ignored.",
                           this);
        return nullptr;
    }
    // Points at the component's own vector, so edits change the stack. An empty stack still gives
    // a non-null pointer.
    return &cameras_;
}

PipelineRenderer* PipelineCameraData::OwningRenderer() const {
    return RenderPipeline::Current().Asset().GetRenderer(rendererIndex);
}

}  // namespace Engine
