#pragma once
// A distance and height fog of the custom post-processing. Active while its
// active flag is set and the density is above 0. Render turns its keywords on
// and writes its values into the final material; values it does not write in a
// frame keep what was last written. With vertical fog off, the height and noise
// values and "_USE_NOISE" are left alone; with it on, "_USE_NOISE" follows whether
// a volume overrides NoiseTex (an overridden empty texture means black noise).
#include <cstdint>

#include "engine/Ref.h"
#include "engine/pipeline/RenderingData.h"
#include "engine/pipeline/VolumeComponent.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

namespace Package::CustomPPEffect {

class DeepFog : public Engine::VolumeComponent {
public:
    DeepFog();

    Engine::ClampedFloatParameter FogDensity{0, 0, 5};
    Engine::ColorParameter FogColor{Engine::Color::White()};
    Engine::BoolParameter AdaptToDis{false};
    Engine::FloatParameter CameraFogStart{0};
    Engine::FloatParameter CameraFogSmooth{0};
    Engine::BoolParameter VerticalFog{false};
    Engine::FloatParameter FogStart{0};
    Engine::BoolParameter AdaptToV{false};
    Engine::FloatParameter FogSmooth{0};
    Engine::FloatParameter FogDisToCamera{0};
    Engine::TextureParameter NoiseTex{Engine::Ref<Engine::Texture>()};
    Engine::Vector4Parameter NoiseParam{Engine::Vector4(1, 1, 0, 0)};
    Engine::FloatParameter NoiseIntensity{1};

    bool IsActive() const override { return active && FogDensity.Value() > 0; }
    bool IsTileCompatible() const override { return false; }
    void Render(const Engine::Ref<Engine::Material>& finalMat, Engine::RenderingData& data);

private:
    static void SetKeyword(Engine::Material& material, const char* key, bool val) { material.SetKeyword(key, val); }
    void InitViewProjection(Engine::Material& material, const Engine::Camera& camera) const;
    void InitVerticalFog(Engine::Material& finalMat, const Engine::Camera& camera) const;

    int32_t _frustumCornersRayId;
    int32_t _viewProjectionInverseMatrixId;
    int32_t _fogDensityId;
    int32_t _fogColorId;
    int32_t _fogStartId;
    int32_t _fogSmoothId;
    int32_t _cameraFogStart;
    int32_t _cameraFogSmooth;
    int32_t _fogNoiseTexId;
    int32_t _fogNoiseIntensityId;
    int32_t _fogNoiseParamId;
};

}  // namespace Package::CustomPPEffect
