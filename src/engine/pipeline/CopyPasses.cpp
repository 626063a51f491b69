#include "engine/pipeline/CopyPasses.h"

#include "engine/pipeline/CommandBufferPool.h"
#include "engine/pipeline/PipelineNames.h"
#include "engine/render/RenderContext.h"

namespace Engine {

DepthCopyPass::DepthCopyPass(RenderPassEvent evt) {
    renderPassEvent = evt;
    SetProfilingName("Copy Depth");
}

void DepthCopyPass::Setup(const RenderTargetId& source, const RenderTextureDescriptor& cameraDescriptor) {
    source_ = source;
    desc_ = cameraDescriptor;
    desc_.SetColorFormat(RenderTextureFormat::Depth);
    desc_.depthBufferBits = 32;
    desc_.msaaSamples = 1;
}

void DepthCopyPass::OnCameraSetup(CommandBuffer& cmd, RenderingData&) {
    cmd.GetTemporaryRT(ShaderPropertyId::cameraDepthTexture, desc_, FilterMode::Point);
    allocated_ = true;
}

void DepthCopyPass::Execute(RenderContext& context, RenderingData&) {
    auto cmd = CommandBufferPool::Get("Copy Depth");
    cmd->Blit(source_, RenderTargetId(ShaderPropertyId::cameraDepthTexture));
    cmd->SetGlobalTexture(ShaderPropertyId::cameraDepthTexture, RenderTargetId(ShaderPropertyId::cameraDepthTexture));
    context.ExecuteCommandBuffer(*cmd);
    CommandBufferPool::Release(cmd);
}

void DepthCopyPass::OnCameraCleanup(CommandBuffer& cmd) {
    if (!allocated_) return;
    cmd.ReleaseTemporaryRT(ShaderPropertyId::cameraDepthTexture);
    allocated_ = false;
}

ColorCopyPass::ColorCopyPass(RenderPassEvent evt) {
    renderPassEvent = evt;
    SetProfilingName("Copy Color");
}

void ColorCopyPass::Setup(const RenderTargetId& source, const RenderTextureDescriptor& cameraDescriptor) {
    source_ = source;
    desc_ = cameraDescriptor;
    desc_.depthBufferBits = 0;
    desc_.msaaSamples = 1;
}

void ColorCopyPass::OnCameraSetup(CommandBuffer& cmd, RenderingData&) {
    cmd.GetTemporaryRT(ShaderPropertyId::cameraOpaqueTexture, desc_, FilterMode::Bilinear);
    allocated_ = true;
}

void ColorCopyPass::Execute(RenderContext& context, RenderingData&) {
    auto cmd = CommandBufferPool::Get("Copy Color");
    cmd->Blit(source_, RenderTargetId(ShaderPropertyId::cameraOpaqueTexture));
    cmd->SetGlobalTexture(ShaderPropertyId::cameraOpaqueTexture, RenderTargetId(ShaderPropertyId::cameraOpaqueTexture));
    context.ExecuteCommandBuffer(*cmd);
    CommandBufferPool::Release(cmd);
}

void ColorCopyPass::OnCameraCleanup(CommandBuffer& cmd) {
    if (!allocated_) return;
    cmd.ReleaseTemporaryRT(ShaderPropertyId::cameraOpaqueTexture);
    allocated_ = false;
}

}  // namespace Engine
