#pragma once
// The stock passes that make the camera depth texture ("_CameraDepthTexture",
// after the opaques) and the opaque colour texture ("_CameraOpaqueTexture", after
// the skybox): a camera-scoped temporary taken at camera setup, a copy, a global
// binding, and the release at the camera's cleanup.
#include <cstdint>
#include <string>

#include "engine/pipeline/RenderPass.h"
#include "engine/render/RenderTargetId.h"
#include "engine/render/TextureFormats.h"

namespace Engine {

// Copies a source into a camera-scoped temporary bound as a global texture.
class TextureCopyPass : public RenderPass {
public:
    void OnCameraSetup(CommandBuffer& cmd, RenderingData& renderingData) override;
    void Execute(RenderContext& context, RenderingData& renderingData) override;
    void OnCameraCleanup(CommandBuffer& cmd) override;

protected:
    TextureCopyPass(RenderPassEvent evt, std::string name, int32_t target, FilterMode filter);
    void SetSource(const RenderTargetId& source, const RenderTextureDescriptor& descriptor);

private:
    std::string name_;
    int32_t target_;
    FilterMode filter_;
    RenderTargetId source_;
    RenderTextureDescriptor desc_;
    bool allocated_ = false;
};

class DepthCopyPass : public TextureCopyPass {
public:
    explicit DepthCopyPass(RenderPassEvent evt);
    void Setup(const RenderTargetId& source, const RenderTextureDescriptor& cameraDescriptor);
};

class ColorCopyPass : public TextureCopyPass {
public:
    explicit ColorCopyPass(RenderPassEvent evt);
    void Setup(const RenderTargetId& source, const RenderTextureDescriptor& cameraDescriptor);
};

}  // namespace Engine
