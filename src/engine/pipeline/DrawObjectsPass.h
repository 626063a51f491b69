#pragma once
// The stock pass that draws the visible renderers of a queue range and layer mask
// with the shader passes of its tag list. Made without a tag list it draws the
// twelve default tags: the pipeline's unlit, forward and forward-only tags, then
// "Custom1" to "Custom9". Before drawing it sets the global "_IsInUICamera" to 1
// while it draws for a UI camera with UI drawn in gamma space (Setup), else to 0.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/pipeline/RenderPass.h"
#include "engine/render/RenderContext.h"

namespace Engine {

struct RenderQueueRange {
    int32_t lowerBound = 0;
    int32_t upperBound = 5000;
    static constexpr RenderQueueRange Opaque() { return {0, 2500}; }
    static constexpr RenderQueueRange Transparent() { return {2501, 5000}; }
    static constexpr RenderQueueRange All() { return {0, 5000}; }
};

struct StencilState {
    bool enabled = false;
    static constexpr StencilState Default() { return {}; }
};

class DrawObjectsPass : public RenderPass {
public:
    DrawObjectsPass(std::string profilerTag, bool opaque, RenderPassEvent evt, RenderQueueRange range, int32_t layerMask,
                    StencilState stencilState = StencilState::Default(), int32_t stencilReference = 0);
    DrawObjectsPass(std::string profilerTag, std::vector<std::string> shaderTags, bool opaque, RenderPassEvent evt,
                    RenderQueueRange range, int32_t layerMask, StencilState stencilState = StencilState::Default(),
                    int32_t stencilReference = 0);

    static const std::vector<std::string>& DefaultShaderTags();

    void Setup(bool isUICamera) { m_IsUICamera = isUICamera; }
    void Execute(RenderContext& context, RenderingData& renderingData) override;

    bool IsOpaque() const { return m_IsOpaque; }
    bool IsUICamera() const { return m_IsUICamera; }
    const std::vector<std::string>& ShaderTags() const { return tags_; }
    RenderQueueRange QueueRange() const { return range_; }
    int32_t LayerMask() const { return filtering_.layerMask; }
    int32_t StencilReference() const { return stencilReference_; }

private:
    bool m_IsOpaque;
    bool m_IsUICamera = false;
    std::vector<std::string> tags_;
    RenderQueueRange range_;
    StencilState stencil_;
    int32_t stencilReference_;
    DrawingSettings drawing_;
    FilteringSettings filtering_;
};

}  // namespace Engine
