#pragma once
// Our render pipeline, run once per frame in phase 5 (after the late updates, UI
// clipping and visibility): every enabled game camera that is a base camera (or
// has no per-camera data) renders with its overlay stack, in ascending camera
// depth (ties in the order of enabling), then each scene-view camera alone.
// Per camera: the volume stack is blended, lights and renderers are culled, the
// renderer sets up and executes its passes, and the frame checker closes the
// camera (leak checks); the stack's targets are checked at its end.
#include <functional>
#include <memory>
#include <vector>

#include "engine/RuntimeService.h"
#include "engine/pipeline/CullingResults.h"
#include "engine/pipeline/PipelineAsset.h"
#include "engine/pipeline/PipelineStackRenderer.h"
#include "engine/render/GraphicsService.h"
#include "engine/render/RenderContext.h"

namespace Engine {

class PipelineRenderer;

class RenderPipeline : public RuntimeService {
public:
    explicit RenderPipeline(Runtime& runtime);
    ~RenderPipeline() override;
    static RenderPipeline& Current();

    int Order() const override { return kRenderPipelineOrder; }
    unsigned Phases() const override { return kRenderPhase; }
    void OnRender() override { Render(); }

    PipelineAsset& Asset();
    void SetAsset(std::shared_ptr<PipelineAsset> asset) { asset_ = std::move(asset); }
    // The renderer a camera renders with (its data's index, else the default).
    PipelineRenderer* RendererFor(const Camera& camera);

    // Replaces the culling (tests); called after the stand-in culling filled the results.
    using CullingOverride = std::function<void(const Camera&, CullingResults&)>;
    void SetCullingOverride(CullingOverride fn) { cullingOverride_ = std::move(fn); }

    void Render();

    // Used by the stack renderer for each camera.
    void RenderSingle(CameraData cameraData, bool anyPostProcessing);
    RenderContext& Context() { return context_; }
    const CullingResults& LastCulling() const { return culling_; }
    const RenderingData& LastRenderingData() const { return renderingData_; }

private:
    int32_t MainLightIndex() const;

    GraphicsService& graphics_;
    std::shared_ptr<PipelineAsset> asset_;
    PipelineStackRenderer stacks_;
    RenderContext context_;
    CullingResults culling_;
    RenderingData renderingData_;
    std::vector<Camera*> bases_;
    CullingOverride cullingOverride_;
};

}  // namespace Engine
