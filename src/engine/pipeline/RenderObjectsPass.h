#pragma once
// The stock pass that draws the renderers of some layers with an override material
// (or their own). Its filtering is public so that users can replace it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/pipeline/RenderPass.h"
#include "engine/render/Material.h"
#include "engine/render/RenderContext.h"

namespace Engine {

enum class RenderQueueType : int32_t { Opaque, Transparent };

// Camera overrides of the pass; recorded only.
struct CustomCameraSettings {
    bool overrideCamera = false;
    bool restoreCamera = true;
    float cameraFieldOfView = 60;
};

class RenderObjectsPass : public RenderPass {
public:
    // Without tags: the pipeline's unlit, forward and forward-only tags.
    RenderObjectsPass(std::string profilerTag, RenderPassEvent evt, std::vector<std::string> shaderTags,
                      RenderQueueType queueType, int32_t layerMask, CustomCameraSettings cameraSettings = {});

    Ref<Material> overrideMaterial;
    int32_t overrideMaterialPassIndex = 0;
    FilteringSettings filteringSettings;

    RenderQueueType QueueType() const { return queueType_; }
    const std::vector<std::string>& ShaderTags() const { return tags_; }
    const CustomCameraSettings& CameraSettings() const { return cameraSettings_; }

    void Execute(RenderContext& context, RenderingData& renderingData) override;

private:
    std::vector<std::string> tags_;
    RenderQueueType queueType_;
    CustomCameraSettings cameraSettings_;
    DrawingSettings drawing_;
};

}  // namespace Engine
