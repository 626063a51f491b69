#pragma once
// Gives the light on its object a shadow map of its own (shadowSize x shadowSize)
// fitted to the light's casters, through a HighQualityShadowPass shown in the
// render-feature registry with the object's layer while enabled. While at least
// one is enabled the pipeline's own main-light shadow pass is off: every enable
// switches it off, and it comes back when the last one is disabled.
#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Light.h"
#include "render/HighQualityShadowPass.h"

namespace Engine {
template <class T>
class ComponentType;
}

namespace Package::RenderExtension {

class HighQualityShadow : public Engine::Component {
public:
    int32_t shadowSize = 1024;

    // Enabled components in the process.
    static int32_t ShadowCount() { return _shadowCount; }
    // Made at the first enable, kept for the component's life.
    const std::shared_ptr<HighQualityShadowPass>& Pass() const { return _pass; }
    static void DescribeType(Engine::ComponentType<HighQualityShadow>& type);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline int32_t _shadowCount = 0;
    std::shared_ptr<HighQualityShadowPass> _pass;
    Engine::Ref<Engine::Light> _light;
};

}  // namespace Package::RenderExtension
