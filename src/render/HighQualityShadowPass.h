#pragma once
// A main-light shadow pass for one chosen light. Setup (once per camera that
// renders the pass's layer) fits one orthographic box to the light's caster
// bounds and writes the same view and projection into every cascade slice, each
// at its quadrant offset, then makes a size x size map. Execute renders it with
// the frame's main-light index set to this light's for the inherited execute
// only, so the receiver values are this light's.
#include <array>
#include <cstdint>

#include "engine/Ref.h"
#include "engine/Vector.h"
#include "engine/pipeline/MainLightShadowCasterPass.h"
#include "engine/render/Bounds.h"
#include "engine/render/Light.h"
#include "render/ISetupAble.h"

namespace Package::RenderExtension {

class HighQualityShadowPass : public Engine::MainLightShadowCasterPass, public ISetupAble {
public:
    explicit HighQualityShadowPass(Engine::RenderPassEvent evt);

    void Init(int32_t size, Engine::Ref<Engine::Light> light) {
        _shadowSize = size;
        _light = std::move(light);
    }
    void Init(int32_t size) { _shadowSize = size; }

    void Execute(Engine::RenderContext& context, Engine::RenderingData& renderingData) override;
    // Both the shadow pass's Setup and the registry's.
    bool Setup(Engine::RenderingData& renderingData) override;

    int32_t ShadowSize() const { return _shadowSize; }
    const Engine::Ref<Engine::Light>& GetLight() const { return _light; }
    // From the latest Setup to the execute of the same camera.
    int32_t ShadowLightIndex() const { return _shadowLightIdx; }
    const Engine::Bounds& CasterBounds() const { return _bounds; }
    const std::array<Engine::Vector3, 8>& Corners() const { return _corners; }

private:
    int32_t _GetShadowLightIdx(const Engine::RenderingData& renderingData) const;

    int32_t _shadowSize = 0;
    Engine::Bounds _bounds;
    std::array<Engine::Vector3, 8> _corners{};
    int32_t _shadowLightIdx = -1;
    Engine::Ref<Engine::Light> _light;
};

}  // namespace Package::RenderExtension
