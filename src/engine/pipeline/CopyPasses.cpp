/*
 * Copies a camera texture into a temporary render target and publishes it to shaders under the
 * same property id. The depth and colour variants only adapt the descriptor; the base pass
 * allocates in OnCameraSetup, copies in Execute and frees in OnCameraCleanup. SetSource, reached
 * through their Setup, must run before OnCameraSetup, which allocates from the stored descriptor.
 */
#include "engine/pipeline/CopyPasses.h"

#include "engine/pipeline/CommandBufferPool.h"
#include "engine/pipeline/PipelineNames.h"
#include "engine/render/RenderContext.h"

namespace Engine {

TextureCopyPass::TextureCopyPass(RenderPassEvent evt, std::string name, int32_t target, FilterMode filter)
    : name_(std::move(name)), target_(target), filter_(filter) {
    renderPassEvent = evt;
    // Uses the member, since the parameter of almost the same name has been moved from.
    SetProfilingName(name_);
}

void TextureCopyPass::SetSource(const RenderTargetId& source, const RenderTextureDescriptor& descriptor) {
    source_ = source;
    desc_ = descriptor;
}

void TextureCopyPass::OnCameraSetup(CommandBuffer& cmd, RenderingData&) {
    cmd.GetTemporaryRT(target_, desc_, filter_);
    allocated_ = true;
}

void TextureCopyPass::Execute(RenderContext& context, RenderingData&) {
    auto cmd = CommandBufferPool::Get(name_);
    cmd->Blit(source_, RenderTargetId(target_));
    cmd->SetGlobalTexture(target_, RenderTargetId(target_));
    context.ExecuteCommandBuffer(*cmd);
    CommandBufferPool::Release(cmd);
}

void TextureCopyPass::OnCameraCleanup(CommandBuffer& cmd) {
    // Makes a cleanup without a setup, or a second cleanup, do nothing instead of releasing a
    // target this pass does not hold.
    if (!allocated_) return;
    cmd.ReleaseTemporaryRT(target_);
    allocated_ = false;
}

// Point filtering returns stored depths unchanged, where blending neighbours would invent depths
// between two surfaces.
DepthCopyPass::DepthCopyPass(RenderPassEvent evt)
    : TextureCopyPass(evt, "Copy Depth", ShaderPropertyId::cameraDepthTexture, FilterMode::Point) {}

void DepthCopyPass::Setup(const RenderTargetId& source, const RenderTextureDescriptor& cameraDescriptor) {
    RenderTextureDescriptor desc = cameraDescriptor;
    desc.SetColorFormat(RenderTextureFormat::Depth);
    desc.depthBufferBits = 32;
    // The copy has one sample per pixel whatever the camera uses: a descriptor with 4 samples
    // still gives 1 here.
    desc.msaaSamples = 1;
    SetSource(source, desc);
}

ColorCopyPass::ColorCopyPass(RenderPassEvent evt)
    : TextureCopyPass(evt, "Copy Color", ShaderPropertyId::cameraOpaqueTexture, FilterMode::Bilinear) {}

void ColorCopyPass::Setup(const RenderTargetId& source, const RenderTextureDescriptor& cameraDescriptor) {
    RenderTextureDescriptor desc = cameraDescriptor;
    // A colour copy needs no depth buffer; size and colour format stay the camera's.
    desc.depthBufferBits = 0;
    desc.msaaSamples = 1;
    SetSource(source, desc);
}

}  // namespace Engine
