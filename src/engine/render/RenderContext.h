#pragma once
// What a render pass hands its work to. ExecuteCommandBuffer copies the buffer's
// commands at once and carries them out through the frame checker, so the buffer
// can be cleared or recorded again right after; Submit ends nothing more (every
// command has already been carried out in order). DrawRenderers and DrawShadows
// are the pipeline's own draws; with the capture on they record what they drew.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/ShadowSlice.h"

namespace Engine {

class GraphicsService;
class Renderer;
class Light;

struct DrawingSettings {
    std::vector<int32_t> shaderTagIds;  // pass tags drawn, as identifiers
    Ref<Material> overrideMaterial;
    int32_t overrideMaterialPass = 0;
};

struct FilteringSettings {
    int32_t renderQueueMin = 0;
    int32_t renderQueueMax = 5000;
    int32_t layerMask = -1;
    uint32_t renderingLayerMask = 0xFFFFFFFFu;
    bool excludeMotionVectorObjects = false;
};

class RenderContext {
public:
    explicit RenderContext(GraphicsService& graphics) : graphics_(graphics) {}

    void ExecuteCommandBuffer(const CommandBuffer& cmd);
    // Renderers of `candidates` on a layer of the camera mask and the filter, with a
    // material slot in the queue range, drawn with each shader pass tagged as asked.
    void DrawRenderers(std::span<Renderer* const> candidates, int32_t cameraMask, const DrawingSettings& drawing,
                       const FilteringSettings& filtering);
    void DrawShadows(int32_t lightIndex, const Ref<Light>& light, int32_t width, int32_t height,
                     std::span<const ShadowSliceData> slices);
    void Submit() {}

    // --- the pipeline's side ---
    void BeginCamera(ObjectId cameraId, const std::string& cameraName);
    void BeginPass(int32_t index, std::string_view typeName, std::string_view profilingName, int32_t event,
                   int32_t enqueueIndex);
    void EndPass() { pass_ = -1; }
    void EndCamera(int32_t pooledOutstanding);
    void EndStack();

private:
    GraphicsService& graphics_;
    int32_t pass_ = -1;
};

}  // namespace Engine
