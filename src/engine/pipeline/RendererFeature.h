#pragma once
// A feature of a renderer: it makes its passes once (Create, called when the
// renderer takes the feature and again when the renderer revalidates its features)
// and enqueues them per camera (AddRenderPasses, before the renderer's own passes).
#include <string>

namespace Engine {

class PipelineRenderer;
struct RenderingData;

class RendererFeature {
public:
    RendererFeature() = default;
    virtual ~RendererFeature() = default;
    RendererFeature(const RendererFeature&) = delete;
    RendererFeature& operator=(const RendererFeature&) = delete;

    virtual void Create() = 0;
    virtual void AddRenderPasses(PipelineRenderer& renderer, RenderingData& renderingData) = 0;

    bool IsActive() const { return active_; }
    void SetActive(bool active) { active_ = active; }

private:
    bool active_ = true;
};

}  // namespace Engine
