#pragma once
// The pipeline's per-camera settings, a component beside the camera.
//   ShotInUI, showDepthTextrue, showColorTextrue: run-time flags set by the
//   shell's components. The two texture flags alone decide whether the camera
//   (base or overlay) renders the camera depth and opaque colour textures.
//   GlobalPPEnable: the process-wide master switch of post-processing.
//   CameraStack(): the overlay cameras drawn over this base camera, or null (with
//   the pipeline's warning) when this camera's renderer cannot stack cameras.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/pipeline/RenderingData.h"
#include "engine/render/Camera.h"

namespace Engine {

class PipelineRenderer;
class VolumeStack;

enum class CameraOverrideOption : int32_t { Off, On, UsePipelineSettings };

class PipelineCameraData : public Component {
public:
    static inline bool GlobalPPEnable = true;

    bool ShotInUI = false;
    bool showDepthTextrue = false;
    bool showColorTextrue = false;

    CameraRenderType RenderType() const { return renderType_; }
    void SetRenderType(CameraRenderType type) { renderType_ = type; }
    std::vector<Ref<Camera>>* CameraStack();

    // The texture flags decide; the setters only store the override options.
    bool requiresDepthTexture() const { return showDepthTextrue; }
    void SetRequiresDepthTexture(bool on) { requiresDepthOption = on ? CameraOverrideOption::On : CameraOverrideOption::Off; }
    bool requiresColorTexture() const { return showColorTextrue; }
    void SetRequiresColorTexture(bool on) { requiresColorOption = on ? CameraOverrideOption::On : CameraOverrideOption::Off; }
    CameraOverrideOption requiresDepthOption = CameraOverrideOption::UsePipelineSettings;
    CameraOverrideOption requiresColorOption = CameraOverrideOption::UsePipelineSettings;

    // The master switch and the camera's own setting.
    bool renderPostProcessing() const { return GlobalPPEnable && renderPostProcessing_; }
    void SetRenderPostProcessing(bool on) { renderPostProcessing_ = on; }

    bool renderShadows = true;
    bool clearDepth = true;
    AntialiasingMode antialiasing = AntialiasingMode::None;
    int32_t volumeLayerMask = 1;
    // A stack of the camera's own for volume blending; the default stack when none.
    std::shared_ptr<VolumeStack> volumeStack;
    // Index into the asset's renderers; -1 for the default one.
    int32_t rendererIndex = -1;

    // The renderer this camera renders with.
    PipelineRenderer* OwningRenderer() const;

private:
    CameraRenderType renderType_ = CameraRenderType::Base;
    std::vector<Ref<Camera>> cameras_;
    bool renderPostProcessing_ = false;
};

}  // namespace Engine
