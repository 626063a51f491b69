#pragma once
// The camera data both fogs hand to the final shader. Rows of the corner-ray
// matrix, in order: top-left, bottom-left, top-right, bottom-right; each ray is
// scaled so that ray x linear eye depth is the offset from the camera to the
// point at that depth (every ray's forward component is 1).
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Matrix4x4.h"

namespace Package::CustomPPEffect {

struct FogCameraRays {
    static Engine::Matrix4x4 FrustumCornersRay(const Engine::Camera& camera);
    // inverse(projection x world-to-camera), the projection as the camera reports it.
    static Engine::Matrix4x4 ViewProjectionInverse(const Engine::Camera& camera);
    static void Write(Engine::Material& material, const Engine::Camera& camera, int32_t raysId, int32_t inverseId);
};

}  // namespace Package::CustomPPEffect
