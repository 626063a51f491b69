/*
 * Turns the blended volume values into keywords and numbers on the shared final material. Render
 * writes density and colour each time, then the distance and height values only where their
 * switches are on. The parts that need a camera are skipped when there is none. Nothing is drawn
 * here: the pass calls Render after clearing the keywords and before its full-screen draw.
 */
#include "render/post_processing/DeepFog.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "render/post_processing/FogCameraRays.h"

namespace Package::CustomPPEffect {

using namespace Engine;

// The property ids are looked up once here, so the writes in each frame need no lookup by name.
DeepFog::DeepFog()
    : _frustumCornersRayId(Shader::PropertyIdOf("_FrustumCornersRay")),
      _viewProjectionInverseMatrixId(Shader::PropertyIdOf("_ViewProjectionInverseMatrix")),
      _fogDensityId(Shader::PropertyIdOf("_FogDensity")),
      _fogColorId(Shader::PropertyIdOf("_FogColor")),
      _fogStartId(Shader::PropertyIdOf("_FogStart")),
      _fogSmoothId(Shader::PropertyIdOf("_FogSmooth")),
      _cameraFogStart(Shader::PropertyIdOf("_CameraFogStart")),
      _cameraFogSmooth(Shader::PropertyIdOf("_CameraFogSmooth")),
      _fogNoiseTexId(Shader::PropertyIdOf("_FogNoiseTex")),
      _fogNoiseIntensityId(Shader::PropertyIdOf("_FogNoiseIntensity")),
      _fogNoiseParamId(Shader::PropertyIdOf("_FogNoiseParam")) {
    Register(FogDensity, FogColor, AdaptToDis, CameraFogStart, CameraFogSmooth, VerticalFog, FogStart, AdaptToV,
             FogSmooth, FogDisToCamera, NoiseTex, NoiseParam, NoiseIntensity);
}

void DeepFog::Render(const Ref<Material>& finalMat, RenderingData& data) {
    if (!finalMat) return;
    Material& material = *finalMat;
    material.EnableKeyword("_DEEP_FOG");
    const Camera* camera = data.cameraData.camera ? data.cameraData.camera.Get() : nullptr;
    if (camera) InitViewProjection(material, *camera);
    material.SetFloat(_fogDensityId, FogDensity.Value());
    material.SetColor(_fogColorId, FogColor.Value());
    SetKeyword(material, "_ADAPT_CAMERA", AdaptToDis.Value());
    if (AdaptToDis.Value()) {
        material.SetFloat(_cameraFogStart, CameraFogStart.Value());
        // The smoothing range grows with the start distance: a start of 50 and a smooth of 0.2
        // write 10. A start of 0 writes 0 whatever the smooth value is.
        material.SetFloat(_cameraFogSmooth, CameraFogSmooth.Value() * std::fabs(CameraFogStart.Value()));
    }
    if (camera) InitVerticalFog(material, *camera);
}

void DeepFog::InitViewProjection(Material& material, const Camera& camera) const {
    FogCameraRays::Write(material, camera, _frustumCornersRayId, _viewProjectionInverseMatrixId);
}

void DeepFog::InitVerticalFog(Material& finalMat, const Camera& camera) const {
    SetKeyword(finalMat, "_VERTICAL_FOG", VerticalFog.Value());
    if (!VerticalFog.Value()) return;
    // The fog height is either fixed or follows the camera: a camera at y = 30 with an offset of
    // -10 gives 20.
    const float h = AdaptToV.Value() ? camera.Owner().GetTransform().Position().y + FogDisToCamera.Value()
                                     : FogStart.Value();
    finalMat.SetFloat(_fogStartId, h);
    // The absolute value makes heights of 20 and -20 behave alike: with a smooth of 0.5 both write
    // 10.
    finalMat.SetFloat(_fogSmoothId, std::fabs(h) * FogSmooth.Value());
    SetKeyword(finalMat, "_USE_NOISE", NoiseTex.overrideState);
    if (!NoiseTex.overrideState) return;
    const Ref<Texture>& noise = NoiseTex.Value();
    finalMat.SetTexture(_fogNoiseTexId, noise ? noise : Ref<Texture>(Texture2D::BlackTexture()));
    finalMat.SetFloat(_fogNoiseIntensityId, NoiseIntensity.Value());
    finalMat.SetVector(_fogNoiseParamId, NoiseParam.Value());
}

}  // namespace Package::CustomPPEffect
