#pragma once
// The forward renderer. For each camera: the features add their passes, then the
// stock ones are enqueued (main-light shadows, depth copy, opaques, colour copy,
// transparents, post-processing, the colour-space blit or the final blit), the
// queue is ordered stably by event, and every pass gets its camera setup, its
// execution and its cleanup. The stack's targets (the two colour buffers and the
// depth attachment) are made at its base camera and released after its last.
// An intermediate colour target is used when the render scale is not 1, the
// stack has post-processing, a depth or opaque texture is required, HDR is on,
// MSAA is on, or overlay cameras follow; otherwise the camera target itself.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/pipeline/BlitPass.h"
#include "engine/pipeline/CopyPasses.h"
#include "engine/pipeline/DrawObjectsPass.h"
#include "engine/pipeline/FinalBlitPass.h"
#include "engine/pipeline/MainLightShadowCasterPass.h"
#include "engine/pipeline/PostProcessPass.h"
#include "engine/pipeline/RenderTargetBufferSystem.h"
#include "engine/pipeline/RendererFeature.h"
#include "engine/render/Material.h"

namespace Engine {

struct CameraData;

struct PipelineRendererData {
    std::string name = "ForwardRenderer";
    bool supportsCameraStacking = true;
    // The blit material of the final blit and the colour-space blit; none: the built-in one.
    Ref<Material> blitMaterial;
    std::vector<std::shared_ptr<RendererFeature>> features;
};

class PipelineRenderer {
public:
    explicit PipelineRenderer(PipelineRendererData data = {});
    ~PipelineRenderer();
    PipelineRenderer(const PipelineRenderer&) = delete;
    PipelineRenderer& operator=(const PipelineRenderer&) = delete;

    const std::string& Name() const { return name_; }
    bool SupportsCameraStacking() const { return supportsStacking_; }

    const std::vector<std::shared_ptr<RendererFeature>>& Features() const { return features_; }
    // Takes the feature and has it make its passes.
    void AddFeature(std::shared_ptr<RendererFeature> feature);
    // Has every feature make its passes again.
    void RevalidateFeatures();

    void EnqueuePass(RenderPass* pass) {
        if (pass) queue_.push_back({pass, static_cast<int32_t>(queue_.size())});
    }
    void EnqueuePass(const std::shared_ptr<RenderPass>& pass) { EnqueuePass(pass.get()); }
    // The passes of the camera being rendered, in execution order once it executes.
    size_t ActivePassCount() const { return queue_.size(); }
    RenderPass* ActivePass(size_t i) const { return queue_[i].pass; }
    // Setup starts each camera with an empty queue; this does the same for callers that enqueue on their own.
    void ClearQueue() { queue_.clear(); }

    RenderTargetId cameraColorTarget() const;
    RenderTargetId cameraDepthTarget() const;
    RenderTargetBufferSystem& ColorBufferSystem() { return colorBuffers_; }
    void SwapColorBuffer(CommandBuffer& cmd);
    void ResizeDepth(CommandBuffer& cmd, RenderTextureDescriptor& desc, int32_t width, int32_t height);
    bool UsesIntermediateTarget() const { return intermediate_; }
    bool DepthIsCameraTarget() const { return !depthAllocated_; }

    void Setup(RenderContext& context, RenderingData& renderingData);
    void Execute(RenderContext& context, RenderingData& renderingData);

    const Ref<Material>& BlitMaterial() const { return blitMaterial_; }
    MainLightShadowCasterPass& MainLightShadowPass() { return *mainLightShadow_; }
    DrawObjectsPass& OpaquePass() { return *opaque_; }
    DrawObjectsPass& TransparentPass() { return *transparent_; }
    PostProcessPass& PostProcess() { return *postProcess_; }
    FinalBlitPass& FinalBlit() { return *finalBlit_; }
    BlitPass& ColorSpaceBlitPass() { return *m_BlitPass; }

private:
    struct Queued {
        RenderPass* pass;
        int32_t enqueueIndex;
    };
    bool RequiresIntermediate(const CameraData& cd, const RenderingData& rd) const;
    void SetupStackTargets(CommandBuffer& cmd, const CameraData& cd);
    void ReleaseStackTargets(CommandBuffer& cmd);
    void BlitColorSpace(CameraData& cameraData, RenderingData& renderingData);

    std::string name_;
    bool supportsStacking_;
    Ref<Material> blitMaterial_;
    std::vector<std::shared_ptr<RendererFeature>> features_;
    std::vector<Queued> queue_;
    RenderTargetBufferSystem colorBuffers_;
    bool intermediate_ = false;
    bool depthAllocated_ = false;

    Ref<Material> bloomMaterial_;
    Ref<Material> uberMaterial_;
    Ref<Material> dofMaterial_;
    Ref<Material> finalPostMaterial_;
    std::unique_ptr<MainLightShadowCasterPass> mainLightShadow_;
    std::unique_ptr<DepthCopyPass> depthCopy_;
    std::unique_ptr<DrawObjectsPass> opaque_;
    std::unique_ptr<ColorCopyPass> colorCopy_;
    std::unique_ptr<DrawObjectsPass> transparent_;
    std::unique_ptr<PostProcessPass> postProcess_;
    std::unique_ptr<FinalPostProcessPass> finalPostProcess_;
    std::unique_ptr<FinalBlitPass> finalBlit_;
    std::unique_ptr<BlitPass> m_BlitPass;
};

}  // namespace Engine
