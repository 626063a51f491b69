#pragma once
// The two-buffer colour target of a camera stack. The back buffer is what the
// cameras render into (the camera colour target); the front buffer receives a
// full-screen copy, after which Swap makes it the back buffer. Both are
// stack-scoped temporaries allocated from one shared descriptor: buffer A in the
// high-precision format (16-bit float RGBA when the descriptor is the packed
// 11-11-10 float format and the device can blend into 16-bit float RGBA, whether
// it can is read once, by the constructor), buffer B in the descriptor's own.
#include <cstdint>
#include <string>

#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderTargetId.h"
#include "engine/render/TextureFormats.h"

namespace Engine {

class RenderTargetBufferSystem {
public:
    explicit RenderTargetBufferSystem(std::string name);

    void SetCameraSettings(const RenderTextureDescriptor& desc, FilterMode filter);
    const RenderTextureDescriptor& Descriptor() const { return desc_; }
    FilterMode GetFilterMode() const { return filter_; }

    // (Re)allocates both buffers; the back buffer becomes A.
    void Allocate(CommandBuffer& cmd);
    void Clear(CommandBuffer& cmd);
    bool IsAllocated() const { return a_.allocated || b_.allocated; }

    RenderTargetId GetBackBuffer() const { return RenderTargetId(Back().nameId); }
    RenderTargetId GetFrontBuffer() const { return RenderTargetId(Front().nameId); }
    bool BackIsA() const { return aIsBack_; }
    void Swap() { aIsBack_ = !aIsBack_; }

    // Front again from the shared descriptor at w x h (its format included); the descriptor is kept.
    void ReSizeFrontBuffer(CommandBuffer& cmd, int32_t width, int32_t height);
    // Back again after storing w x h into the shared descriptor.
    void ReSizeBackBufferAndSave(CommandBuffer& cmd, int32_t width, int32_t height);

private:
    struct Buffer {
        int32_t nameId;
        bool allocated = false;
    };
    GraphicsFormat MakeRenderTextureGraphicsFormatHight() const;
    Buffer& Back() { return aIsBack_ ? a_ : b_; }
    Buffer& Front() { return aIsBack_ ? b_ : a_; }
    const Buffer& Back() const { return aIsBack_ ? a_ : b_; }
    const Buffer& Front() const { return aIsBack_ ? b_ : a_; }
    void Get(CommandBuffer& cmd, Buffer& buffer, const RenderTextureDescriptor& desc);
    void Release(CommandBuffer& cmd, Buffer& buffer);

    std::string name_;
    bool supportR16G16B16A16_SFloat;
    RenderTextureDescriptor desc_;
    FilterMode filter_ = FilterMode::Bilinear;
    Buffer a_;
    Buffer b_;
    bool aIsBack_ = true;
};

}  // namespace Engine
