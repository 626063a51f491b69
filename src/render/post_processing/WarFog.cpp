/*
 * Prepares the final material for the war fog: shader keywords first, then the camera matrices,
 * written through FogCameraRays under ids looked up once at construction.
 */
#include "render/post_processing/WarFog.h"

#include "engine/render/Shader.h"
#include "render/post_processing/FogCameraRays.h"

namespace Package::CustomPPEffect {

using namespace Engine;

WarFog::WarFog()
    : _frustumCornersRayId(Shader::PropertyIdOf("_FrustumCornersRay")),
      _viewProjectionInverseMatrixId(Shader::PropertyIdOf("_ViewProjectionInverseMatrix")) {
    Register(FogDensity);
}

void WarFog::Render(const Ref<Material>& finalMat, RenderingData& data) {
    if (!finalMat) return;
    finalMat->EnableKeyword("_WAR_FOG");
    finalMat->EnableKeyword("_USE_NOISE");
    // Without a camera the keywords are still on, and the material keeps whatever matrices it had.
    // Nothing here turns the keywords off again.
    if (const Camera* camera = data.cameraData.camera ? data.cameraData.camera.Get() : nullptr) InitViewProjection(*finalMat, *camera);
}

void WarFog::InitViewProjection(Material& material, const Camera& camera) const {
    FogCameraRays::Write(material, camera, _frustumCornersRayId, _viewProjectionInverseMatrixId);
}

}  // namespace Package::CustomPPEffect
