#pragma once
// The renderer feature of the custom post-processing: for every camera whose
// post-processing is on it sets up its one pass with the camera colour target
// and enqueues it (at event 500 unless `evt` says otherwise). The two materials
// are made from the shader references at first need, made again when destroyed
// or shaderless, and never destroyed by the feature.
#include <memory>

#include "engine/Ref.h"
#include "engine/pipeline/RenderPassEvent.h"
#include "engine/pipeline/RendererFeature.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "render/post_processing/CustomPostProcessPass.h"

namespace Package::CustomPPEffect {

class CustomPostRendererFeature : public Engine::RendererFeature {
public:
    Engine::RenderPassEvent evt = Engine::RenderPassEvent::AfterRenderingTransparents;
    // Shader of the bloom chain.
    Engine::Ref<Engine::Shader> DetailBloom;
    // Shader of the final full-screen draw.
    Engine::Ref<Engine::Shader> CustomFinal;

    // Makes a new pass (dropping an earlier one) and registers the volume components.
    void Create() override;
    void AddRenderPasses(Engine::PipelineRenderer& renderer, Engine::RenderingData& renderingData) override;

    // None while the shader reference is not set.
    Engine::Ref<Engine::Material> DetailBloomMat();
    Engine::Ref<Engine::Material> CustomFinalMat();

    CustomPostProcessPass* PostPass() const { return _postPass.get(); }

private:
    static Engine::Ref<Engine::Material> MaterialFor(Engine::Ref<Engine::Material>& material,
                                                     const Engine::Ref<Engine::Shader>& shader);

    std::unique_ptr<CustomPostProcessPass> _postPass;
    Engine::Ref<Engine::Material> _detailMat;
    Engine::Ref<Engine::Material> _customFinal;
};

}  // namespace Package::CustomPPEffect
