#pragma once
// The switch and camera data of the war fog. Active while its active flag is set
// and the density is above 0 (the density serves only that test; the look comes
// from the globals of WarFogController). Render turns "_WAR_FOG" and "_USE_NOISE"
// on and writes the camera rays into the final material.
#include <cstdint>

#include "engine/Ref.h"
#include "engine/pipeline/RenderingData.h"
#include "engine/pipeline/VolumeComponent.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

namespace Package::CustomPPEffect {

class WarFog : public Engine::VolumeComponent {
public:
    WarFog();

    Engine::MinFloatParameter FogDensity{0, 0};

    bool IsActive() const override { return active && FogDensity.Value() > 0; }
    bool IsTileCompatible() const override { return false; }
    void Render(const Engine::Ref<Engine::Material>& finalMat, Engine::RenderingData& data);

private:
    void InitViewProjection(Engine::Material& material, const Engine::Camera& camera) const;

    int32_t _frustumCornersRayId;
    int32_t _viewProjectionInverseMatrixId;
};

}  // namespace Package::CustomPPEffect
