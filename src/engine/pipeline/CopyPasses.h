#pragma once
// The stock passes that make the camera depth texture ("_CameraDepthTexture",
// after the opaques) and the opaque colour texture ("_CameraOpaqueTexture", after
// the skybox): a camera-scoped temporary taken at camera setup, a copy, a global
// binding, and the release at the camera's cleanup.
#include <cstdint>

#include "engine/pipeline/RenderPass.h"
#include "engine/render/RenderTargetId.h"
#include "engine/render/TextureFormats.h"

namespace Engine {

class DepthCopyPass : public RenderPass {
public:
    explicit DepthCopyPass(RenderPassEvent evt);
    void Setup(const RenderTargetId& source, const RenderTextureDescriptor& cameraDescriptor);
    void OnCameraSetup(CommandBuffer& cmd, RenderingData& renderingData) override;
    void Execute(RenderContext& context, RenderingData& renderingData) override;
    void OnCameraCleanup(CommandBuffer& cmd) override;

private:
    RenderTargetId source_;
    RenderTextureDescriptor desc_;
    bool allocated_ = false;
};

class ColorCopyPass : public RenderPass {
public:
    explicit ColorCopyPass(RenderPassEvent evt);
    void Setup(const RenderTargetId& source, const RenderTextureDescriptor& cameraDescriptor);
    void OnCameraSetup(CommandBuffer& cmd, RenderingData& renderingData) override;
    void Execute(RenderContext& context, RenderingData& renderingData) override;
    void OnCameraCleanup(CommandBuffer& cmd) override;

private:
    RenderTargetId source_;
    RenderTextureDescriptor desc_;
    bool allocated_ = false;
};

}  // namespace Engine
