/*
 * Turns a camera's record into a queue of passes and runs it. The constructor makes the stock
 * passes and materials once; Setup refills the queue for a camera and Execute sorts and plays it,
 * so Setup must come first. The colour buffers, intermediate_ and depthAllocated_ outlive a single
 * camera: the base camera sets them, its overlays draw into the same targets, and the camera with
 * resolveFinalTarget releases them. Features add their passes through the same queue as the stock
 * ones.
 */
#include "engine/pipeline/PipelineRenderer.h"

#include "engine/AppInfo.h"
#include "engine/pipeline/CommandBufferPool.h"
#include "engine/pipeline/PipelineNames.h"
#include "engine/pipeline/RenderingData.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Shader.h"
#include "engine/render/SystemInfo.h"

namespace Engine {

namespace {
// The pass names matter only when no shader of that name is found; a shader is then created with
// those passes, in the order given.
Ref<Material> BuiltinMaterial(const std::string& shaderName, std::vector<std::string> passNames) {
    auto shader = Shader::Find(shaderName);
    if (!shader) {
        std::vector<ShaderPass> passes;
        for (auto& n : passNames) passes.push_back({std::move(n), {}});
        shader = Shader::Create(shaderName, std::move(passes));
    }
    return Material::Create(shader);
}

// Stable: passes of one event keep their enqueue order. The queue is short.
void SortByEvent(auto& queue) {
    for (size_t i = 1; i < queue.size(); ++i) {
        auto item = queue[i];
        size_t j = i;
        // The strict comparison stops at an equal event, which is what keeps the sort stable:
        // events 5a, 3, 5b end as 3, 5a, 5b. With >= the two fives would change places.
        while (j > 0 && ToInt(queue[j - 1].pass->renderPassEvent) > ToInt(item.pass->renderPassEvent)) {
            queue[j] = queue[j - 1];
            --j;
        }
        queue[j] = item;
    }
}
}  // namespace

PipelineRenderer::PipelineRenderer(PipelineRendererData data)
    : name_(std::move(data.name)),
      supportsStacking_(data.supportsCameraStacking),
      blitMaterial_(data.blitMaterial.IsNone() ? BuiltinMaterial("Pipeline/Blit", {"Blit"}) : data.blitMaterial),
      colorBuffers_("CameraColor") {
    bloomMaterial_ = BuiltinMaterial("Pipeline/Bloom", {"Prefilter", "Downsample", "Upsample"});
    uberMaterial_ = BuiltinMaterial("Pipeline/UberPost", {"UberPost"});
    dofMaterial_ = BuiltinMaterial("Pipeline/DepthOfField", {"Gaussian"});
    finalPostMaterial_ = BuiltinMaterial("Pipeline/FinalPost", {"FXAA"});
    mainLightShadow_ = std::make_unique<MainLightShadowCasterPass>(RenderPassEvent::BeforeRenderingShadows);
    depthCopy_ = std::make_unique<DepthCopyPass>(RenderPassEvent::AfterRenderingOpaques);
    opaque_ = std::make_unique<DrawObjectsPass>("Draw Opaque Objects", true, RenderPassEvent::BeforeRenderingOpaques,
                                                RenderQueueRange::Opaque(), -1);
    colorCopy_ = std::make_unique<ColorCopyPass>(RenderPassEvent::AfterRenderingSkybox);
    transparent_ = std::make_unique<DrawObjectsPass>("Draw Transparent Objects", false,
                                                     RenderPassEvent::BeforeRenderingTransparents,
                                                     RenderQueueRange::Transparent(), -1);
    postProcess_ = std::make_unique<PostProcessPass>(RenderPassEvent::BeforeRenderingPostProcessing, bloomMaterial_,
                                                     uberMaterial_, dofMaterial_);
    finalPostProcess_ = std::make_unique<FinalPostProcessPass>(RenderPassEvent::AfterRenderingPostProcessing,
                                                               finalPostMaterial_);
    finalBlit_ = std::make_unique<FinalBlitPass>(RenderPassEvent::AfterRendering, blitMaterial_);
    // One step past the event itself, so the sort puts this blit behind feature passes queued at
    // AfterRenderingPostProcessing, whatever the enqueue order.
    m_BlitPass = std::make_unique<BlitPass>(RenderPassEvent::AfterRenderingPostProcessing + 1, blitMaterial_);
    // Clearing a vector keeps its capacity, so a camera with up to 64 passes enqueues without
    // allocating; a longer queue simply grows.
    queue_.reserve(64);
    for (auto& f : data.features) AddFeature(std::move(f));
}

PipelineRenderer::~PipelineRenderer() = default;

// The feature must not be null. It is stored only after Create returns, so an exception there
// leaves the list unchanged.
void PipelineRenderer::AddFeature(std::shared_ptr<RendererFeature> feature) {
    feature->Create();
    features_.push_back(std::move(feature));
}

// Covers inactive features too, as IsActive is asked only in Setup. The queue holds raw pass
// pointers, so do not call this between Setup and Execute: a feature that replaces its passes
// would leave the queue pointing at the old ones.
void PipelineRenderer::RevalidateFeatures() {
    for (auto& f : features_) f->Create();
}

// Looked up on each call, so ask again after SwapColorBuffer. The answer for a stack is settled
// while its base camera is in Setup.
RenderTargetId PipelineRenderer::cameraColorTarget() const {
    return intermediate_ ? colorBuffers_.GetBackBuffer() : RenderTargetId::CameraTarget();
}

RenderTargetId PipelineRenderer::cameraDepthTarget() const {
    return depthAllocated_ ? RenderTargetId(PipelineTargets::depthAttachment) : RenderTargetId::CameraTarget();
}

// Records nothing in the command buffer. With no intermediate target there is no pair to swap, and
// the call does nothing.
void PipelineRenderer::SwapColorBuffer(CommandBuffer&) {
    if (intermediate_) colorBuffers_.Swap();
}

// Replaces the depth attachment under the same identifier, so cameraDepthTarget() stays valid but
// the old contents are gone. The caller's descriptor is left unchanged, and nothing happens while
// depth is the camera target.
void PipelineRenderer::ResizeDepth(CommandBuffer& cmd, RenderTextureDescriptor& desc, int32_t width, int32_t height) {
    if (!depthAllocated_) return;
    cmd.ReleaseTemporaryRT(PipelineTargets::depthAttachment);
    RenderTextureDescriptor d = desc;
    d.useMipMap = false;
    d.autoGenerateMips = false;
    d.width = width;
    d.height = height;
    const GraphicsApi api = SystemInfo::GraphicsDeviceType();
    // Binding the multisampled surface itself takes more than one sample, device support and an
    // API other than OpenGL ES 2 or 3. With 4 samples on OpenGL ES 3 this is false whatever
    // SystemInfo reports.
    d.bindMS = d.msaaSamples > 1 && SystemInfo::SupportsMultisampledTextures() && api != GraphicsApi::OpenGLES2 &&
               api != GraphicsApi::OpenGLES3;
    d.SetColorFormat(RenderTextureFormat::Depth);
    d.depthBufferBits = 24;
    cmd.GetTemporaryRT(PipelineTargets::depthAttachment, d, FilterMode::Point, TemporaryScope::Stack);
}

bool PipelineRenderer::RequiresIntermediate(const CameraData& cd, const RenderingData& rd) const {
    // The exact float comparison works because a scale of 1 is assigned, not computed.
    // postProcessingEnabled speaks for the whole stack, so a base camera without effects still
    // gets a buffer when an overlay has them.
    return cd.renderScale != 1.0f || rd.postProcessingEnabled || cd.requiresDepthTexture || cd.requiresOpaqueTexture ||
           cd.postProcessingRequiresDepthTexture || cd.isHdrEnabled || cd.cameraTargetDescriptor.msaaSamples > 1 ||
           !cd.resolveFinalTarget;
}

void PipelineRenderer::SetupStackTargets(CommandBuffer& cmd, const CameraData& cd) {
    RenderTextureDescriptor color = cd.cameraTargetDescriptor;
    // Depth lives in its own attachment, shared by both colour buffers.
    color.depthBufferBits = 0;
    colorBuffers_.SetCameraSettings(color, FilterMode::Bilinear);
    colorBuffers_.Allocate(cmd);
    RenderTextureDescriptor depth = cd.cameraTargetDescriptor;
    depth.SetColorFormat(RenderTextureFormat::Depth);
    depth.depthBufferBits = 32;
    const GraphicsApi api = SystemInfo::GraphicsDeviceType();
    depth.bindMS = depth.msaaSamples > 1 && SystemInfo::SupportsMultisampledTextures() &&
                   api != GraphicsApi::OpenGLES2 && api != GraphicsApi::OpenGLES3;
    cmd.GetTemporaryRT(PipelineTargets::depthAttachment, depth, FilterMode::Point, TemporaryScope::Stack);
    depthAllocated_ = true;
}

// The flags drop as soon as the releases are recorded, and from then on both target getters answer
// with the camera target. Execute also calls this for stacks that never allocated, so clearing the
// colour buffers must work in that state.
void PipelineRenderer::ReleaseStackTargets(CommandBuffer& cmd) {
    colorBuffers_.Clear(cmd);
    if (depthAllocated_) cmd.ReleaseTemporaryRT(PipelineTargets::depthAttachment);
    depthAllocated_ = false;
    intermediate_ = false;
}

void PipelineRenderer::Setup(RenderContext& context, RenderingData& rd) {
    CameraData& cd = rd.cameraData;
    queue_.clear();
    // The stack's targets are chosen before the features run, so a feature reading
    // the camera colour target gets the one this camera renders into.
    auto cmd = CommandBufferPool::Get();
    const bool base = cd.renderType == CameraRenderType::Base;
    if (base) {
        // Targets are still held here if the previous stack never reached its resolving camera;
        // they are released before new ones are taken under the same names.
        if (colorBuffers_.IsAllocated() || depthAllocated_) ReleaseStackTargets(*cmd);
        intermediate_ = RequiresIntermediate(cd, rd);
        if (intermediate_) SetupStackTargets(*cmd, cd);
    }
    for (auto& f : features_)
        if (f->IsActive()) f->AddRenderPasses(*this, rd);
    // A feature's depth request for its post-processing may still call for one.
    if (base && !intermediate_ && RequiresIntermediate(cd, rd)) {
        // Only a base camera may switch this late. An overlay has to keep the targets that already
        // hold the image beneath it.
        intermediate_ = true;
        SetupStackTargets(*cmd, cd);
    }
    // Turned off for each camera, so the keyword left by an earlier one does not reach a camera
    // whose shadow pass is skipped.
    cmd->DisableShaderKeyword(ShaderKeywordStrings::MainLightShadows);
    // Submitted before any pass runs, so the targets allocated above exist by the time Execute
    // uses them.
    context.ExecuteCommandBuffer(*cmd);
    CommandBufferPool::Release(cmd);

    if (mainLightShadow_->Setup(rd)) EnqueuePass(mainLightShadow_.get());
    // Read after the features, which may ask for the depth texture for their post-processing.
    if (cd.requiresDepthTexture || cd.postProcessingRequiresDepthTexture) {
        depthCopy_->Setup(cameraDepthTarget(), cd.cameraTargetDescriptor);
        // Enqueued ahead of the opaque pass but run after it, since the sort goes by event first.
        EnqueuePass(depthCopy_.get());
    }
    EnqueuePass(opaque_.get());
    if (cd.requiresOpaqueTexture) {
        colorCopy_->Setup(cameraColorTarget(), cd.cameraTargetDescriptor);
        EnqueuePass(colorCopy_.get());
    }
    transparent_->Setup(rd.useUILineToSRGB && cd.isUICamera);
    EnqueuePass(transparent_.get());

    if (!cd.resolveFinalTarget) {
        if (cd.postProcessEnabled) {
            postProcess_->Setup(cd.cameraTargetDescriptor, cameraColorTarget(), RenderTargetId(), true);
            EnqueuePass(postProcess_.get());
        }
        // More cameras follow, so the image stays in the colour buffers and no final blit is
        // queued; at most its colour space is converted for the next camera.
        BlitColorSpace(cd, rd);
        return;
    }
    const bool uiInGamma = rd.useUILineToSRGB && cd.isUICamera;
    // A UI camera drawn in gamma space that ends the stack skips post-processing even if it asks
    // for it. Its finalSource stays the current colour target, and the final blit gets false as
    // its last argument.
    const bool applyPostProcessing = cd.postProcessEnabled && !uiInGamma;
    const bool applyFinalPostProcessing = applyPostProcessing && cd.antialiasing == AntialiasingMode::FastApproximate;
    RenderTargetId finalSource = cameraColorTarget();
    if (applyPostProcessing) {
        if (applyFinalPostProcessing) {
            postProcess_->Setup(cd.cameraTargetDescriptor, cameraColorTarget(), RenderTargetId(), false);
            EnqueuePass(postProcess_.get());
            finalPostProcess_->SetupFinalPass(RenderTargetId(PipelineTargets::afterPostProcess), cd.cameraTargetDescriptor);
            EnqueuePass(finalPostProcess_.get());
        } else {
            postProcess_->Setup(cd.cameraTargetDescriptor, cameraColorTarget(), RenderTargetId(), true);
            EnqueuePass(postProcess_.get());
        }
        // Both paths end by swapping the front buffer in.
        if (intermediate_) finalSource = colorBuffers_.GetFrontBuffer();
    }
    // Without an intermediate target the passes have drawn straight into the camera target, and
    // there is nothing to copy.
    if (intermediate_) {
        finalBlit_->Setup(cd.cameraTargetDescriptor, finalSource, !uiInGamma);
        EnqueuePass(finalBlit_.get());
    }
}

// Converts only where the stack crosses between scene and UI. For scene, UI, UI, scene it queues
// Line2Gamma after the first camera, nothing after the second and Gamma2Line after the third.
void PipelineRenderer::BlitColorSpace(CameraData& cd, RenderingData& rd) {
    if (rd.useUILineToSRGB && cd.nextIsUICamera && !cd.isUICamera) {
        m_BlitPass->Setup(Device::ScreenWidth(), Device::ScreenHeight(), BlitPass::BlitColorTransform::Line2Gamma);
        EnqueuePass(m_BlitPass.get());
    } else if (rd.useUILineToSRGB && cd.isUICamera && !cd.nextIsUICamera) {
        m_BlitPass->Setup(Device::ScreenWidth(), Device::ScreenHeight(), BlitPass::BlitColorTransform::Gamma2Line);
        EnqueuePass(m_BlitPass.get());
    }
}

// Setup of every pass is submitted before the first pass executes, so a pass can rely on what
// others prepare in OnCameraSetup. Both loops announce a pass with the same sorted index. The
// queue is left filled, so ActivePass can still be read until the next Setup or ClearQueue.
void PipelineRenderer::Execute(RenderContext& context, RenderingData& rd) {
    SortByEvent(queue_);
    for (size_t i = 0; i < queue_.size(); ++i) {
        RenderPass* p = queue_[i].pass;
        context.BeginPass(static_cast<int32_t>(i), p->TypeName(), p->ProfilingName(), ToInt(p->renderPassEvent),
                          queue_[i].enqueueIndex);
        auto cmd = CommandBufferPool::Get();
        p->OnCameraSetup(*cmd, rd);
        context.ExecuteCommandBuffer(*cmd);
        CommandBufferPool::Release(cmd);
    }
    for (size_t i = 0; i < queue_.size(); ++i) {
        RenderPass* p = queue_[i].pass;
        context.BeginPass(static_cast<int32_t>(i), p->TypeName(), p->ProfilingName(), ToInt(p->renderPassEvent),
                          queue_[i].enqueueIndex);
        p->Execute(context, rd);
    }
    context.EndPass();
    auto cmd = CommandBufferPool::Get();
    // Cleanup comes before the release below, so passes still see the stack's targets through the
    // renderer.
    for (auto& q : queue_) q.pass->OnCameraCleanup(*cmd);
    if (rd.cameraData.resolveFinalTarget) ReleaseStackTargets(*cmd);
    context.ExecuteCommandBuffer(*cmd);
    CommandBufferPool::Release(cmd);
}

}  // namespace Engine
