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

bool CustomRenderFeature::CheckShowPass(const RenderPass* pass, const CameraData& cameraData) {
    if (cameraData.isSceneViewCamera) return true;
    const int32_t mask = cameraData.camera ? cameraData.camera->CullingMask() : -1;
    if (mask == -1) return true;
    const auto& dict = Statics().cameraDict;
    auto it = dict.find(pass);
    if (it == dict.end()) return false;
    const uint32_t bit = 1u << (static_cast<uint32_t>(it->second) & 31u);
    return (static_cast<uint32_t>(mask) & bit) != 0;
}

void CustomRenderFeature::AddRenderPasses(PipelineRenderer& renderer, RenderingData& renderingData) {
    renderer.EnqueuePass(_pass.get());
    const auto& list = Statics().renderList;
    for (size_t i = 0; i < list.size(); ++i) {
        const Shown& shown = list[i];
        if (!CheckShowPass(shown.pass.get(), renderingData.cameraData)) continue;
        if (shown.setup && !shown.setup->Setup(renderingData)) continue;
        renderer.EnqueuePass(shown.pass.get());
    }
}

}  // namespace Package::RenderExtension
