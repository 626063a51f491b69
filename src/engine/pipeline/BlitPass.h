#pragma once
// The colour-space blit between scene cameras and UI cameras of a stack. Set up
// with the wanted size (the screen's) and a transform; it converts the camera
// colour target into the front buffer through pass 0 of the blit material
// (re-creating the buffers and the depth attachment at that size first when the
// shared descriptor differs), publishes the scene image before a linear-to-gamma
// conversion as the scene screenshot, and swaps the buffers so the converted image
// becomes the colour target of the following cameras. Without a blit material it
// logs an error each time it is asked to run and does nothing else.
#include <cstdint>

#include "engine/Ref.h"
#include "engine/pipeline/RenderPass.h"
#include "engine/render/Material.h"

namespace Engine {

class BlitPass : public RenderPass {
public:
    enum class BlitColorTransform : int32_t { None = 0, Gamma2Line = 1, Line2Gamma = 2 };

    BlitPass(RenderPassEvent evt, Ref<Material> blitMaterial);

    void Setup(int32_t width, int32_t height, BlitColorTransform transform);
    void Execute(RenderContext& context, RenderingData& renderingData) override;

    int32_t Width() const { return m_Width; }
    int32_t Height() const { return m_Height; }
    BlitColorTransform Transform() const { return m_BlitColorTransform; }
    const Ref<Engine::Material>& BlitMaterial() const { return m_BlitMaterial; }

private:
    Ref<Engine::Material> m_BlitMaterial;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    BlitColorTransform m_BlitColorTransform = BlitColorTransform::None;
};

}  // namespace Engine
