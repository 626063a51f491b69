/*
 * Holds the passes that components have shown and hands the matching ones to the renderer for each
 * camera. Show and Hide edit a shared registry made of an ordered list, which keeps the passes
 * alive, and a map from pass to layer. AddRenderPasses reads both, filters by the camera's layers
 * and then consults the pass's Setup. Passes are enqueued as raw pointers, so they must stay alive
 * until the renderer has finished with them.
 */
#include "render/CustomRenderFeature.h"

#include <algorithm>

#include "engine/Errors.h"
#include "engine/pipeline/PipelineRenderer.h"

namespace Package::RenderExtension {

using namespace Engine;

CustomRenderFeature::Registry& CustomRenderFeature::Statics() {
    static Registry registry;
    return registry;
}

void CustomRenderFeature::Show(const std::shared_ptr<RenderPass>& pass, int32_t layer) {
    if (!pass) throw ArgumentNullError("pass");
    auto& s = Statics();
    s.renderList.push_back({pass, dynamic_cast<ISetupAble*>(pass.get())});
    // A pass shown again gets a second list entry but shares one map entry, so the newer layer
    // replaces the older.
    s.cameraDict[pass.get()] = layer;
}

void CustomRenderFeature::Hide(const std::shared_ptr<RenderPass>& pass) {
    if (!pass) return;
    auto& s = Statics();
    auto it = std::find_if(s.renderList.begin(), s.renderList.end(), [&](const Shown& e) { return e.pass == pass; });
    if (it != s.renderList.end()) s.renderList.erase(it);
    s.cameraDict.erase(pass.get());
}

void CustomRenderFeature::ShutDown() {
    auto& s = Statics();
    s.renderList.clear();
    s.cameraDict.clear();
}

std::vector<std::shared_ptr<RenderPass>> CustomRenderFeature::ShownPasses() {
    std::vector<std::shared_ptr<RenderPass>> out;
    for (const auto& e : Statics().renderList) out.push_back(e.pass);
    return out;
}

const int32_t* CustomRenderFeature::LayerOf(const std::shared_ptr<RenderPass>& pass) {
    auto& dict = Statics().cameraDict;
    auto it = dict.find(pass.get());
    return it == dict.end() ? nullptr : &it->second;
}

void CustomRenderFeature::Create() {
    _pass = std::make_unique<DrawObjectsPass>("After Render Transparent", false,
                                              RenderPassEvent::AfterRenderingTransparents + 1,
                                              RenderQueueRange{4501, 5000}, -1, StencilState::Default(), 0);
}

namespace {
int32_t CullingMaskOf(const CameraData& cameraData) {
    // Without a camera every layer counts as rendered, since -1 has all bits set.
    return cameraData.camera.Get() ? cameraData.camera->CullingMask() : -1;
}
}  // namespace

inline bool CustomRenderFeature::CheckShowPass(const Registry& registry, const RenderPass* pass, bool everyLayer,
                                               int32_t mask) {
    if (everyLayer) return true;
    auto it = registry.cameraDict.find(pass);
    if (it == registry.cameraDict.end()) return false;
    // Layer 8 gives bit 256: a mask of 256 matches and 255 does not. The & 31 keeps the shift
    // within the 32 bits.
    const uint32_t bit = 1u << (static_cast<uint32_t>(it->second) & 31u);
    return (static_cast<uint32_t>(mask) & bit) != 0;
}

void CustomRenderFeature::AddRenderPasses(PipelineRenderer& renderer, RenderingData& renderingData) {
    renderer.EnqueuePass(_pass.get());
    const Registry& registry = Statics();
    const auto& list = registry.renderList;
    const int32_t mask = CullingMaskOf(renderingData.cameraData);
    const bool everyLayer = renderingData.cameraData.isSceneViewCamera || mask == -1;
    for (size_t i = 0; i < list.size(); ++i) {
        const Shown& shown = list[i];
        if (!CheckShowPass(registry, shown.pass.get(), everyLayer, mask)) continue;
        // The layer test comes first, so Setup, which can change the pass's state, runs only for
        // cameras that render its layer.
        if (shown.setup && !shown.setup->Setup(renderingData)) continue;
        renderer.EnqueuePass(shown.pass.get());
    }
}

}  // namespace Package::RenderExtension
