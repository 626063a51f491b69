/*
 * Ties a custom shadow pass to a light: OnWake finds the light, OnEnable configures and shows the
 * pass, and OnDisable hides it, with a shared count deciding when the pipeline's own pass returns.
 */
#include "render/HighQualityShadow.h"

#include "engine/ComponentRegistry.h"
#include "engine/SceneObject.h"
#include "render/CustomRenderFeature.h"

namespace Package::RenderExtension {

using namespace Engine;

void HighQualityShadow::DescribeType(ComponentType<HighQualityShadow>& type) {
    type.Field("shadowSize", &HighQualityShadow::shadowSize);
}

void HighQualityShadow::OnWake() { _light = Owner().Get<Light>(); }

void HighQualityShadow::OnEnable() {
    if (!_pass) _pass = std::make_shared<HighQualityShadowPass>(RenderPassEvent::BeforeRenderingShadows);
    // Runs at every enable although the pass is reused, so a changed shadowSize takes effect at
    // the next enable.
    _pass->Init(shadowSize, _light);
    CustomRenderFeature::Show(_pass, Owner().Layer());
    ++_shadowCount;
    MainLightShadowCasterPass::isSupports = false;
}

void HighQualityShadow::OnDisable() {
    CustomRenderFeature::Hide(_pass);
    --_shadowCount;
    if (_shadowCount < 1) MainLightShadowCasterPass::isSupports = true;
}

}  // namespace Package::RenderExtension

KOVRA_REGISTER_COMPONENT(Package::RenderExtension::HighQualityShadow, "HighQualityShadow")
