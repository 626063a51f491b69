#pragma once
// The stock pass that copies the camera colour target to the camera's own target
// at the end of a stack. It sets the pipeline's linear-to-sRGB keyword when the
// back buffer wants it, then "_SRGB_TO_LINEAR_CONVERSION" to the negation of
// isLine (false converts a gamma-space UI image back to linear), publishes the
// source as the final screenshot, blits, and turns both keywords off.
#include "engine/Ref.h"
#include "engine/pipeline/RenderPass.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTargetId.h"
#include "engine/render/TextureFormats.h"

namespace Engine {

class FinalBlitPass : public RenderPass {
public:
    FinalBlitPass(RenderPassEvent evt, Ref<Material> blitMaterial);

    void Setup(const RenderTextureDescriptor& baseDescriptor, const RenderTargetId& colorHandle, bool isLine);
    void Execute(RenderContext& context, RenderingData& renderingData) override;

    bool IsLine() const { return m_IsLine; }
    const RenderTargetId& Source() const { return m_Source; }

private:
    Ref<Material> m_BlitMaterial;
    RenderTargetId m_Source;
    RenderTextureDescriptor m_Descriptor;
    bool m_IsLine = true;
};

}  // namespace Engine
