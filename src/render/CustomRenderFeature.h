#pragma once
// The render-feature registry. Components show their passes with a layer number;
// for each camera the feature enqueues its built-in transparent draw pass (event
// 501, queues 4501 to 5000, the twelve default tags) and then, in the order they
// were shown, every shown pass the camera renders: always for the scene-view
// camera and a camera whose culling mask is all layers (-1), else when the mask
// has the bit of the pass's layer (layer & 31). A pass implementing ISetupAble is
// enqueued only when its Setup agrees. A listed pass without a layer entry (shown
// twice, hidden once) is skipped for other cameras.
//
// The list and the layers are process-wide and live for the whole process. Show
// does not test for duplicates; Hide removes the first occurrence. Neither may be
// called while the feature enqueues (so not from a pass's Setup).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/pipeline/DrawObjectsPass.h"
#include "engine/pipeline/RenderPass.h"
#include "engine/pipeline/RendererFeature.h"
#include "render/ISetupAble.h"

namespace Package::RenderExtension {

class CustomRenderFeature : public Engine::RendererFeature {
public:
    static void Show(const std::shared_ptr<Engine::RenderPass>& pass, int32_t layer);
    static void Hide(const std::shared_ptr<Engine::RenderPass>& pass);
    static void ShutDown();

    void Create() override;
    void AddRenderPasses(Engine::PipelineRenderer& renderer, Engine::RenderingData& renderingData) override;

    // The built-in pass, made by Create.
    Engine::DrawObjectsPass* BuiltInPass() const { return _pass.get(); }
    // The shown passes in order, duplicates included.
    static std::vector<std::shared_ptr<Engine::RenderPass>> ShownPasses();
    // The layer entry of a pass, or null.
    static const int32_t* LayerOf(const std::shared_ptr<Engine::RenderPass>& pass);

private:
    struct Shown {
        std::shared_ptr<Engine::RenderPass> pass;
        ISetupAble* setup;  // the pass as ISetupAble, found once at Show
    };
    struct Registry {
        std::vector<Shown> renderList;
        std::unordered_map<const Engine::RenderPass*, int32_t> cameraDict;
    };
    static Registry& Statics();
    // `everyLayer`: the scene-view camera or an all-layers mask; `mask`: the camera's culling mask.
    static bool CheckShowPass(const Registry& registry, const Engine::RenderPass* pass, bool everyLayer, int32_t mask);

    std::unique_ptr<Engine::DrawObjectsPass> _pass;
};

}  // namespace Package::RenderExtension
