/*
 * Owns the pass and the two materials it draws with. Create must run before AddRenderPasses, which
 * needs the pass it makes. The pass holds a raw pointer back to this object and asks it for the
 * materials while recording, so the feature must outlive the pass's use.
 */
#include "render/post_processing/CustomPostRendererFeature.h"

#include "engine/pipeline/PipelineRenderer.h"
#include "render/post_processing/CustomPostProcessVolumes.h"

namespace Package::CustomPPEffect {

using namespace Engine;

void CustomPostRendererFeature::Create() {
    RegisterCustomPostProcessVolumes();
    _postPass = std::make_unique<CustomPostProcessPass>();
    _postPass->feature = this;
}

void CustomPostRendererFeature::AddRenderPasses(PipelineRenderer& renderer, RenderingData& renderingData) {
    const RenderTargetId colorTarget = renderer.cameraColorTarget();
    if (!renderingData.cameraData.postProcessEnabled) return;
    _postPass->Setup(evt, colorTarget, renderingData);
    // The renderer gets a raw pointer; ownership stays with _postPass.
    renderer.EnqueuePass(_postPass.get());
}

Ref<Material> CustomPostRendererFeature::MaterialFor(Ref<Material>& material, const Ref<Shader>& shader) {
    // The reference parameter puts a new material into the caller's member, so later calls reuse
    // it.
    if ((!material || !material->GetShader()) && shader) material = Material::Create(shader);
    return material;
}

Ref<Material> CustomPostRendererFeature::DetailBloomMat() { return MaterialFor(_detailMat, DetailBloom); }
Ref<Material> CustomPostRendererFeature::CustomFinalMat() { return MaterialFor(_customFinal, CustomFinal); }

}  // namespace Package::CustomPPEffect
