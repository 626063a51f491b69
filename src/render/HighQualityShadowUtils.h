#pragma once
// The matrix work of the high-quality shadow: one orthographic box fitted to the
// corners of the casters' bounds as the light sees them, with no texel snapping.
// The fit uses the light transform's full world-to-local matrix for the corners
// and a view without scale, so on a scaled light object the box is not tight.
#include <cstdint>
#include <span>

#include "engine/Transform.h"
#include "engine/Vector.h"
#include "engine/pipeline/RenderingData.h"
#include "engine/render/Bounds.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/ShadowSlice.h"

namespace Engine {
class CullingResults;
}

namespace Package::RenderExtension {

class HighQualityShadowUtils {
public:
    // corners: at least 8 entries; [0] min, [1] max, then the six mixed corners.
    static void GetCorners(const Engine::Bounds& bounds, std::span<Engine::Vector3> corners);

    // Fills the split sphere (centre of the bounds, w = 1000 x the largest extent), the
    // slice (quadrant offsets of `shadowResolution`) and the view and projection.
    static bool ExtractDirectionalLightMatrix(const Engine::Bounds& bounds, std::span<const Engine::Vector3> corners,
                                              int32_t cascadeIndex, int32_t shadowResolution,
                                              Engine::Vector4& cascadeSplitDistance,
                                              Engine::ShadowSliceData& shadowSliceData, Engine::Matrix4x4& viewMatrix,
                                              Engine::Matrix4x4& projMatrix, const Engine::Transform& lightTransform);

    // The engine computes the matrices and the split data; nothing here calls it.
    static bool ExtractDirectionalLightMatrix(const Engine::CullingResults& cullResults,
                                              const Engine::ShadowData& shadowData, int32_t shadowLightIndex,
                                              int32_t cascadeIndex, int32_t shadowmapWidth, int32_t shadowmapHeight,
                                              int32_t shadowResolution, float shadowNearPlane,
                                              Engine::Vector4& cascadeSplitDistance,
                                              Engine::ShadowSliceData& shadowSliceData);

private:
    static Engine::Matrix4x4 GetShadowTransform(Engine::Matrix4x4 proj, const Engine::Matrix4x4& view);
    static float CalcRadius(const Engine::Bounds& bounds);
    static void FillSlice(Engine::ShadowSliceData& slice, int32_t cascadeIndex, int32_t shadowResolution);
};

}  // namespace Package::RenderExtension
