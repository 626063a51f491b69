/*
 * Manages the pair of colour buffers behind a camera stack. SetCameraSettings stores the
 * descriptor that Allocate and the resizes read, so it comes first; swapping only flips which
 * buffer counts as back and moves no pixels. Each buffer's allocated flag pairs its requests with
 * its releases.
 */
#include "engine/pipeline/RenderTargetBufferSystem.h"

#include "engine/pipeline/PipelineNames.h"
#include "engine/render/SystemInfo.h"

namespace Engine {

RenderTargetBufferSystem::RenderTargetBufferSystem(std::string name)
    : name_(std::move(name)),
      supportR16G16B16A16_SFloat(SystemInfo::IsFormatSupported(GraphicsFormat::R16G16B16A16_SFloat, FormatUsage::Blend)),
      a_{PipelineTargets::colorBufferA},
      b_{PipelineTargets::colorBufferB} {}

void RenderTargetBufferSystem::SetCameraSettings(const RenderTextureDescriptor& desc, FilterMode filter) {
    desc_ = desc;
    desc_.depthBufferBits = 0;
    filter_ = filter;
}

GraphicsFormat RenderTargetBufferSystem::MakeRenderTextureGraphicsFormatHight() const {
    if (desc_.graphicsFormat == GraphicsFormat::B10G11R11_UFloatPack32 && supportR16G16B16A16_SFloat)
        return GraphicsFormat::R16G16B16A16_SFloat;
    return desc_.graphicsFormat;
}

void RenderTargetBufferSystem::Get(CommandBuffer& cmd, Buffer& buffer, const RenderTextureDescriptor& desc) {
    // Stack scope lets the buffer last across the cameras of the stack instead of ending with one.
    cmd.GetTemporaryRT(buffer.nameId, desc, filter_, TemporaryScope::Stack);
    buffer.allocated = true;
}

void RenderTargetBufferSystem::Release(CommandBuffer& cmd, Buffer& buffer) {
    // Makes Clear harmless before the first allocation or when repeated.
    if (!buffer.allocated) return;
    cmd.ReleaseTemporaryRT(buffer.nameId);
    buffer.allocated = false;
}

void RenderTargetBufferSystem::Allocate(CommandBuffer& cmd) {
    // Both names are released before being requested again.
    Clear(cmd);
    aIsBack_ = true;
    RenderTextureDescriptor high = desc_;
    high.graphicsFormat = MakeRenderTextureGraphicsFormatHight();
    Get(cmd, a_, high);
    Get(cmd, b_, desc_);
}

void RenderTargetBufferSystem::Clear(CommandBuffer& cmd) {
    Release(cmd, a_);
    Release(cmd, b_);
}

void RenderTargetBufferSystem::ReSizeFrontBuffer(CommandBuffer& cmd, int32_t width, int32_t height) {
    // The release must precede the request, since both use the same name. The contents are not
    // carried over.
    Release(cmd, Front());
    RenderTextureDescriptor desc = desc_;
    desc.width = width;
    desc.height = height;
    Get(cmd, Front(), desc);
}

void RenderTargetBufferSystem::ReSizeBackBufferAndSave(CommandBuffer& cmd, int32_t width, int32_t height) {
    Release(cmd, Back());
    // Stored in the shared descriptor, so later allocations start from this size; the front buffer
    // keeps its old size until it is resized itself.
    desc_.width = width;
    desc_.height = height;
    Get(cmd, Back(), desc_);
}

}  // namespace Engine
