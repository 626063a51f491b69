#pragma once
// The pipeline's settings: its renderers and the frame-wide options. Members are
// in the order the settings are stored.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Vector.h"

namespace Engine {

class PipelineRenderer;

class PipelineAsset {
public:
    // With one forward renderer when `renderers` is empty.
    explicit PipelineAsset(std::vector<std::shared_ptr<PipelineRenderer>> renderers = {});

    std::vector<std::shared_ptr<PipelineRenderer>> renderers;
    int32_t defaultRendererIndex = 0;

private:
    bool m_UILineToSRGB = false;

public:
    // UI cameras drawn in gamma space over the linear scene.
    bool useUILineToSRGB() const { return m_UILineToSRGB; }
    void SetUseUILineToSRGB(bool on) { m_UILineToSRGB = on; }

    // Apply to scene-view cameras and cameras without per-camera data only.
    bool supportsCameraDepthTexture = false;
    bool supportsCameraOpaqueTexture = false;
    bool supportsHDR = true;
    float renderScale = 1;
    int32_t msaaSampleCount = 1;
    bool supportsMainLightShadows = true;
    int32_t mainLightShadowmapResolution = 2048;
    int32_t shadowCascadeCount = 1;
    Vector3 cascadeSplit{0.067f, 0.2f, 0.467f};
    float cascadeBorder = 0.2f;
    float shadowDistance = 50;

    // -1 or an index out of range: the default renderer.
    PipelineRenderer* GetRenderer(int32_t index) const;
};

}  // namespace Engine
