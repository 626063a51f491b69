#pragma once
// A texture the GPU renders into. Its storage exists between Create() (or the
// first use) and Release() or destruction; a use after that is a checker
// violation. Temporaries come from the runtime's pool (GetTemporary) and must go
// back (ReleaseTemporary) before the camera that took them ends.
#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vector.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFormats.h"

namespace Engine {

class RenderTexture : public Texture {
public:
    explicit RenderTexture(const RenderTextureDescriptor& desc);
    RenderTexture(int32_t width, int32_t height, int32_t depthBits,
                  RenderTextureFormat format = RenderTextureFormat::ARGB32);
    static Ref<RenderTexture> Create(const RenderTextureDescriptor& desc);

    static Ref<RenderTexture> GetTemporary(const RenderTextureDescriptor& desc);
    static Ref<RenderTexture> GetTemporary(int32_t width, int32_t height, int32_t depthBits = 0,
                                           RenderTextureFormat format = RenderTextureFormat::ARGB32);
    static void ReleaseTemporary(const Ref<RenderTexture>& texture);

    const RenderTextureDescriptor& Descriptor() const { return desc_; }
    RenderTextureFormat Format() const { return desc_.ColorFormat(); }
    GraphicsFormat GetGraphicsFormat() const { return desc_.graphicsFormat; }
    int32_t Depth() const { return desc_.depthBufferBits; }
    bool EnableRandomWrite() const { return desc_.enableRandomWrite; }
    // Only before Create(), as on a device.
    void SetEnableRandomWrite(bool on) {
        if (!created_) desc_.enableRandomWrite = on;
    }

    bool Create();
    bool IsCreated() const { return created_ && !IsDestroyed(); }
    bool HasStorage() const { return IsCreated(); }
    void Release();
    // Released or destroyed, and not created again since.
    bool WasReleased() const { return (released_ || IsDestroyed()) && !IsCreated(); }

    // One float4 per texel for compute kernels run on the CPU; made on first use.
    std::vector<Vector4>& Texels();

private:
    RenderTextureDescriptor desc_;
    bool created_ = false;
    bool released_ = false;
    std::vector<Vector4> texels_;
};

}  // namespace Engine
