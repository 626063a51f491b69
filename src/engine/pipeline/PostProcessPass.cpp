/*
 * Records a camera's post-processing into a pooled command buffer: optional depth of field and
 * bloom into smaller temporaries, then one combining blit from source to destination. Setup must
 * run first, since Execute takes its size, format, source and target from the fields stored there.
 * The pass's own destination texture outlives Execute and is released in OnCameraCleanup, so later
 * passes of the same camera can still read it. The final pass reuses Setup but has its own
 * Execute, which blits straight into the renderer's front buffer.
 */
#include "engine/pipeline/PostProcessPass.h"

#include "engine/pipeline/Bloom.h"
#include "engine/pipeline/CommandBufferPool.h"
#include "engine/pipeline/DepthOfField.h"
#include "engine/pipeline/PipelineNames.h"
#include "engine/pipeline/PipelineRenderer.h"
#include "engine/pipeline/RenderingData.h"
#include "engine/pipeline/VolumeManager.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SystemInfo.h"

namespace Engine {

namespace {
const int32_t kBloomDown0 = ShaderIds::Get("_PipelineBloomMipDown0");
const int32_t kBloomDown1 = ShaderIds::Get("_PipelineBloomMipDown1");
const int32_t kBloomUp0 = ShaderIds::Get("_PipelineBloomMipUp0");
const int32_t kDofTemp = ShaderIds::Get("_PipelineDepthOfFieldTemp");
const int32_t kDofTexture = ShaderIds::Get("_PipelineDepthOfFieldTexture");
}  // namespace

PostProcessPass::PostProcessPass(RenderPassEvent evt, Ref<Material> bloomMaterial, Ref<Material> uberMaterial,
                                 Ref<Material> depthOfFieldMaterial)
    : bloomMaterial_(std::move(bloomMaterial)),
      uberMaterial_(std::move(uberMaterial)),
      dofMaterial_(std::move(depthOfFieldMaterial)) {
    renderPassEvent = evt;
    SetProfilingName("Post Processing");
    // The flag is static, so every instance shares it and each construction, the final pass's
    // included, writes it again. Until a first pass is constructed it is false and TemporaryFormat
    // returns the requested format.
    _supportRgb111110Float = SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::RGB111110Float);
}

GraphicsFormat PostProcessPass::TemporaryFormat(GraphicsFormat requested) {
    // The packed format has no alpha channel: a 16-bit float RGBA request comes back as 11-11-10
    // float and loses its alpha while the packed format is in force.
    return SupportRgb111110Float() ? GraphicsFormat::B10G11R11_UFloatPack32 : requested;
}

void PostProcessPass::GetTemporary(CommandBuffer& cmd, int32_t nameId, int32_t width, int32_t height,
                                   int32_t depthBits, FilterMode filter, GraphicsFormat requested) {
    cmd.GetTemporaryRT(nameId, width, height, depthBits, filter, TemporaryFormat(requested));
}

void PostProcessPass::Setup(const RenderTextureDescriptor& baseDescriptor, const RenderTargetId& source,
                            const RenderTargetId& destination, bool toFrontBuffer) {
    desc_ = baseDescriptor;
    desc_.depthBufferBits = 0;
    desc_.msaaSamples = 1;
    source_ = source;
    requestedDestination_ = destination;
    toFrontBuffer_ = toFrontBuffer;
}

void PostProcessPass::Execute(RenderContext& context, RenderingData& renderingData) {
    auto* renderer = renderingData.cameraData.renderer;
    auto& stack = VolumeManager::Instance().Stack();
    auto* bloom = stack.GetComponent<Bloom>();
    auto* dof = stack.GetComponent<DepthOfField>();
    auto cmd = CommandBufferPool::Get("PostProcess");
    const int32_t w = desc_.width, h = desc_.height;
    const GraphicsFormat format = desc_.graphicsFormat;

    // Either component may be absent from the stack, hence the null test. The result is kept in a
    // local so that the release at the end matches the request made here.
    const bool doDof = dof && dof->IsActive();
    if (doDof) {
        // Halving truncates, so a source one pixel wide would give width 0; the clamp keeps each
        // side at 1 or more.
        GetTemporary(*cmd, kDofTemp, std::max(1, w / 2), std::max(1, h / 2), 0, FilterMode::Bilinear, format);
        cmd->Blit(source_, RenderTargetId(kDofTemp), dofMaterial_, 0);
        cmd->SetGlobalTexture(kDofTexture, RenderTargetId(kDofTemp));
    }
    const bool doBloom = bloom && bloom->IsActive();
    if (doBloom) {
        // A 1920x1080 source goes down to 960x540, then 480x270, and back up to 960x540, using
        // material passes 0, 1 and 2 in that order. The chain starts from source_, not from the
        // depth of field result.
        GetTemporary(*cmd, kBloomDown0, std::max(1, w / 2), std::max(1, h / 2), 0, FilterMode::Bilinear, format);
        GetTemporary(*cmd, kBloomDown1, std::max(1, w / 4), std::max(1, h / 4), 0, FilterMode::Bilinear, format);
        GetTemporary(*cmd, kBloomUp0, std::max(1, w / 2), std::max(1, h / 2), 0, FilterMode::Bilinear, format);
        cmd->Blit(source_, RenderTargetId(kBloomDown0), bloomMaterial_, 0);
        cmd->Blit(RenderTargetId(kBloomDown0), RenderTargetId(kBloomDown1), bloomMaterial_, 1);
        cmd->Blit(RenderTargetId(kBloomDown1), RenderTargetId(kBloomUp0), bloomMaterial_, 2);
        cmd->SetGlobalTexture(ShaderPropertyId::bloomTexture, RenderTargetId(kBloomUp0));
    }

    // The front buffer takes precedence over a requested destination; without a renderer the
    // choice falls through to the two cases below.
    if (toFrontBuffer_ && renderer) {
        destination_ = renderer->ColorBufferSystem().GetFrontBuffer();
    } else if (requestedDestination_.IsNone()) {
        destination_ = RenderTargetId(PipelineTargets::afterPostProcess);
        // A repeated Execute before the cleanup reuses the texture already held, so one release
        // stays enough.
        if (!ownDestination_) {
            cmd->GetTemporaryRT(PipelineTargets::afterPostProcess, w, h, 0, FilterMode::Bilinear, TemporaryFormat(format));
            ownDestination_ = true;
        }
    } else {
        destination_ = requestedDestination_;
    }
    cmd->SetGlobalTexture(ShaderPropertyId::sourceTex, source_);
    // The old colour is not loaded, so the blit that follows has to cover the whole target.
    cmd->SetRenderTarget(destination_, RenderBufferLoadAction::DontCare, RenderBufferStoreAction::Store,
                         RenderBufferLoadAction::DontCare, RenderBufferStoreAction::DontCare);
    cmd->Blit(source_, destination_, uberMaterial_, 0);
    // The combining blit samples these textures through their global bindings, so their releases
    // are recorded after it.
    if (doBloom) {
        cmd->ReleaseTemporaryRT(kBloomDown0);
        cmd->ReleaseTemporaryRT(kBloomDown1);
        cmd->ReleaseTemporaryRT(kBloomUp0);
    }
    if (doDof) cmd->ReleaseTemporaryRT(kDofTemp);
    // The swap comes after the blit into the front buffer. destination_ was copied before it and
    // therefore still names the buffer just written.
    if (toFrontBuffer_ && renderer) renderer->SwapColorBuffer(*cmd);
    context.ExecuteCommandBuffer(*cmd);
    // Goes back to the pool only once the context has taken the commands; the pipeline passes the
    // pool's outstanding count to the context when it ends the camera.
    CommandBufferPool::Release(cmd);
}

void PostProcessPass::OnCameraCleanup(CommandBuffer& cmd) {
    // Nothing is held when the pass rendered to the front buffer or to a given target.
    if (!ownDestination_) return;
    cmd.ReleaseTemporaryRT(PipelineTargets::afterPostProcess);
    ownDestination_ = false;
}

// The base gets empty materials because the overriding Execute uses only finalMaterial_.
FinalPostProcessPass::FinalPostProcessPass(RenderPassEvent evt, Ref<Material> finalMaterial)
    : PostProcessPass(evt, {}, {}, {}), finalMaterial_(std::move(finalMaterial)) {
    SetProfilingName("Final Post Processing");
}

void FinalPostProcessPass::SetupFinalPass(const RenderTargetId& source, const RenderTextureDescriptor& baseDescriptor) {
    Setup(baseDescriptor, source, RenderTargetId(), true);
}

void FinalPostProcessPass::Execute(RenderContext& context, RenderingData& renderingData) {
    auto* renderer = renderingData.cameraData.renderer;
    // Leaves before a command buffer is taken from the pool, so there is nothing to give back.
    if (!renderer) return;
    auto cmd = CommandBufferPool::Get("FinalPostProcess");
    const RenderTargetId front = renderer->ColorBufferSystem().GetFrontBuffer();
    cmd->SetGlobalTexture(ShaderPropertyId::sourceTex, source_);
    cmd->SetRenderTarget(front, RenderBufferLoadAction::DontCare, RenderBufferStoreAction::Store,
                         RenderBufferLoadAction::DontCare, RenderBufferStoreAction::DontCare);
    cmd->Blit(source_, front, finalMaterial_, 0);
    renderer->SwapColorBuffer(*cmd);
    context.ExecuteCommandBuffer(*cmd);
    CommandBufferPool::Release(cmd);
}

}  // namespace Engine
