/*
 * Runs a camera's work through the graphics service's frame checker, passing the current pass
 * index with each command. Calls go BeginCamera, then BeginPass and EndPass around each pass, then
 * EndCamera, with EndStack to close the stack. BeginPass sets the index in pass_, and -1 stands
 * for work outside a pass. With the capture off, the renderer and shadow draws return at once,
 * while command buffers still execute.
 */
#include "engine/render/RenderContext.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/render/GraphicsService.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

namespace Engine {

void RenderContext::ExecuteCommandBuffer(const CommandBuffer& cmd) {
    auto& checker = graphics_.Checker();
    for (const auto& c : cmd.Commands()) checker.Execute(c, pass_);
}

void RenderContext::DrawRenderers(std::span<Renderer* const> candidates, int32_t cameraMask,
                                  const DrawingSettings& drawing, const FilteringSettings& filtering) {
    auto& capture = graphics_.Capture();
    if (!capture.Enabled()) return;
    DrawListCmd list;
    list.overrideMaterial = drawing.overrideMaterial;
    // A layer must be allowed by both the camera and the filter.
    const int32_t mask = cameraMask & filtering.layerMask;
    for (Renderer* r : candidates) {
        if (!r->IsActiveAndEnabled()) continue;
        // The mask keeps the shift below 32, beyond which it would be undefined. Layer 5 gives bit
        // value 32.
        const uint32_t bit = 1u << (static_cast<uint32_t>(r->Owner().Layer()) & 31u);
        if ((static_cast<uint32_t>(mask) & bit) == 0) continue;
        if ((r->RenderingLayerMask() & filtering.renderingLayerMask) == 0) continue;
        const auto& materials = r->SharedMaterials();
        // The material slot number doubles as the sub-mesh index.
        for (size_t slot = 0; slot < materials.size(); ++slot) {
            const auto& m = materials[slot];
            // A slot needs its own material and shader even under an override, because the queue
            // and the pass tags below are read from them.
            if (!m || !m->GetShader()) continue;
            const int32_t queue = m->RenderQueue();
            if (queue < filtering.renderQueueMin || queue > filtering.renderQueueMax) continue;
            const auto& passes = m->GetShader()->Passes();
            for (size_t p = 0; p < passes.size(); ++p) {
                if (passes[p].lightMode.empty()) continue;
                const int32_t tag = ShaderIds::Get(passes[p].lightMode);
                if (std::find(drawing.shaderTagIds.begin(), drawing.shaderTagIds.end(), tag) == drawing.shaderTagIds.end())
                    continue;
                DrawItem item;
                item.renderer = r->Self<Renderer>();
                // An override changes what is recorded as drawn, not which slots and passes were
                // selected.
                item.material = drawing.overrideMaterial ? drawing.overrideMaterial : m;
                item.subMesh = static_cast<int32_t>(slot);
                item.shaderPass = drawing.overrideMaterial ? drawing.overrideMaterialPass : static_cast<int32_t>(p);
                list.items.push_back(std::move(item));
            }
        }
    }
    // The list goes out as one command, even when nothing passed the filters.
    graphics_.Checker().Execute(Command(std::move(list)), pass_);
}

void RenderContext::DrawShadows(int32_t lightIndex, const Ref<Light>& light, int32_t width, int32_t height,
                                std::span<const ShadowSliceData> slices) {
    auto& capture = graphics_.Capture();
    if (!capture.Enabled()) return;
    // A span does not own its elements, so the slices are copied into the record.
    ShadowMapCmd record{lightIndex, light, width, height, std::vector<ShadowSliceData>(slices.begin(), slices.end())};
    graphics_.Checker().Execute(Command(std::move(record)), pass_);
}

void RenderContext::BeginCamera(ObjectId cameraId, const std::string& cameraName) {
    graphics_.Capture().BeginCamera(cameraId, cameraName);
    graphics_.Checker().BeginCamera(cameraName);
    // Pairs with CheckTemporaryTextures in EndCamera.
    graphics_.MarkTemporaryTextures();
    pass_ = -1;
}

void RenderContext::BeginPass(int32_t index, std::string_view typeName, std::string_view profilingName, int32_t event,
                              int32_t enqueueIndex) {
    // Set before the early return, so commands carry the right pass index even when no camera is
    // being captured.
    pass_ = index;
    auto* camera = graphics_.Capture().Current();
    if (!camera) return;
    // Passes may arrive out of order: index 3 on an empty list makes four entries, and 0 to 2 stay
    // at their defaults until their own call.
    if (static_cast<size_t>(index) >= camera->passes.size()) camera->passes.resize(static_cast<size_t>(index) + 1);
    camera->passes[static_cast<size_t>(index)] = {std::string(typeName), std::string(profilingName), event, enqueueIndex};
}

void RenderContext::EndCamera(int32_t pooledOutstanding) {
    pass_ = -1;
    graphics_.CheckTemporaryTextures();
    graphics_.Checker().EndCamera(pooledOutstanding);
    graphics_.Capture().EndCamera();
}

void RenderContext::EndStack() { graphics_.Checker().EndStack(); }

}  // namespace Engine
