#pragma once
// Renders one base camera with its overlay stack. The base camera's record is
// built first; each overlay that is active, enabled, has per-camera data and is
// of overlay type starts from a copy of it and takes its own camera, flags and
// settings. Every camera's place in the stack is marked for UI drawn in gamma
// space: nextIsUICamera (the next active camera is tagged "UICamera"), isUICamera
// (this one is), lastIsSceneCamera (a running value seeded from the base camera's
// ShotInUI; only the base camera's ShotInUI is read).
#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "engine/pipeline/RenderingData.h"
#include "engine/render/Camera.h"

namespace Engine {

class RenderPipeline;
class PipelineCameraData;

class PipelineStackRenderer {
public:
    // False with no stack or an index not below its count; otherwise whether the first
    // active and enabled camera from `index` on is tagged "UICamera".
    static bool IsNextUICamera(const std::vector<Ref<Camera>>* stack, int32_t index);

    void RenderStack(RenderPipeline& pipeline, Camera& baseCamera);
    void RenderSceneView(RenderPipeline& pipeline, Camera& camera);

private:
    static bool IsLiveOverlay(const Ref<Camera>& camera);
    CameraData BaseCameraData(RenderPipeline& pipeline, Camera& camera, PipelineCameraData* data,
                              bool resolveFinalTarget) const;
    void InitOverlayData(Camera& overlay, PipelineCameraData& data, CameraData& cd) const;
};

}  // namespace Engine
