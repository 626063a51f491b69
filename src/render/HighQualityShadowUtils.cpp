/*
 * Computes the geometry behind the shadow pass: box corners, light view and projection matrices,
 * and each slice's place in the map. One overload of ExtractDirectionalLightMatrix fits an
 * orthographic box to given corners, while the other takes its matrices from the culling results.
 * Both go through FillSlice and GetShadowTransform, so their slices share one layout.
 */
#include "render/HighQualityShadowUtils.h"

#include <algorithm>

#include "engine/Errors.h"
#include "engine/pipeline/CullingResults.h"
#include "engine/pipeline/MainLightShadowCasterPass.h"
#include "engine/render/Mathf.h"

namespace Package::RenderExtension {

using namespace Engine;

// Index 0 is the minimum and 1 the maximum; 2 to 4 move one axis away from the minimum, 5 to 7
// move two. A box from (0, 0, 0) to (2, 3, 4) has (2, 3, 0) at index 5.
void HighQualityShadowUtils::GetCorners(const Bounds& bounds, std::span<Vector3> corners) {
    if (corners.size() < 8) throw ArgumentError("the corner array needs 8 entries");
    const Vector3 min = bounds.Min(), max = bounds.Max(), size = bounds.Size();
    corners[0] = min;
    corners[1] = max;
    corners[2] = min + Vector3(size.x, 0, 0);
    corners[3] = min + Vector3(0, size.y, 0);
    corners[4] = min + Vector3(0, 0, size.z);
    corners[5] = min + Vector3(size.x, size.y, 0);
    corners[6] = min + Vector3(size.x, 0, size.z);
    corners[7] = min + Vector3(0, size.y, size.z);
}

bool HighQualityShadowUtils::ExtractDirectionalLightMatrix(const Bounds& bounds, std::span<const Vector3> corners,
                                                           int32_t cascadeIndex, int32_t shadowResolution,
                                                           Vector4& cascadeSplitDistance,
                                                           ShadowSliceData& shadowSliceData, Matrix4x4& viewMatrix,
                                                           Matrix4x4& projMatrix, const Transform& lightTransform) {
    const Matrix4x4 worldToLocal = lightTransform.WorldToLocalMatrix();
    const Matrix4x4 localToWorld = lightTransform.LocalToWorldMatrix();
    // Starting from the opposite extremes lets the first corner set both limits; with no corners
    // they would stay inverted.
    Vector3 lo(Mathf::MaxValue, Mathf::MaxValue, Mathf::MaxValue);
    Vector3 hi(-Mathf::MaxValue, -Mathf::MaxValue, -Mathf::MaxValue);
    for (const Vector3& corner : corners.first(std::min<size_t>(corners.size(), 8))) {
        const Vector3 p = worldToLocal.MultiplyPoint(corner);
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    // The box is symmetric because the eye below is centred. For an unscaled light with corners at
    // x -3 to 5 and z 2 to 12, x runs from -4 to 4, the eye sits at z 1.9, and the depths 0.1 and
    // 10.1 meet the nearest and farthest corners.
    projMatrix = Matrix4x4::Ortho((hi.x - lo.x) * -0.5f, (hi.x - lo.x) * 0.5f, (hi.y - lo.y) * -0.5f,
                                  (hi.y - lo.y) * 0.5f, 0.1f, (hi.z - lo.z) + 0.1f);
    // 0.1 before the nearest corner along the light's z, centred on the corners in x and y.
    const Vector3 eye = localToWorld.MultiplyPoint(Vector3((hi.x + lo.x) * 0.5f, (hi.y + lo.y) * 0.5f, lo.z - 0.1f));
    Matrix4x4 flip = Matrix4x4::Identity();
    // Negates view-space z, so a point 0.1 in front of the eye comes out at z -0.1.
    flip(2, 2) = -1;
    viewMatrix = flip * Matrix4x4::TRS(eye, lightTransform.Rotation(), Vector3::One()).Inverse();

    // Extents of (2, 5, 3) give a w of 5000. The other overload puts the culling sphere in this
    // slot.
    cascadeSplitDistance = Vector4(bounds.center, 1000.0f * CalcRadius(bounds));
    FillSlice(shadowSliceData, cascadeIndex, shadowResolution);
    shadowSliceData.viewMatrix = viewMatrix;
    shadowSliceData.projectionMatrix = projMatrix;
    shadowSliceData.shadowTransform = GetShadowTransform(projMatrix, viewMatrix);
    shadowSliceData.splitData = ShadowSplitData();
    shadowSliceData.splitData.shadowCascadeBlendCullingFactor = 1;
    return true;
}

bool HighQualityShadowUtils::ExtractDirectionalLightMatrix(const CullingResults& cullResults,
                                                           const ShadowData& shadowData, int32_t shadowLightIndex,
                                                           int32_t cascadeIndex, int32_t /*shadowmapWidth*/,
                                                           int32_t /*shadowmapHeight*/, int32_t shadowResolution,
                                                           float shadowNearPlane, Vector4& cascadeSplitDistance,
                                                           ShadowSliceData& shadowSliceData) {
    const bool success = cullResults.ComputeDirectionalShadowMatricesAndCullingPrimitives(
        shadowLightIndex, cascadeIndex, shadowData.mainLightShadowCascadesCount,
        shadowData.mainLightShadowCascadesSplit, shadowResolution, shadowNearPlane, shadowSliceData.viewMatrix,
        shadowSliceData.projectionMatrix, shadowSliceData.splitData);
    // The culling call must come first, as it fills splitData. On failure the slice is still
    // written, so the caller has to check the result.
    cascadeSplitDistance = shadowSliceData.splitData.cullingSphere;
    FillSlice(shadowSliceData, cascadeIndex, shadowResolution);
    shadowSliceData.shadowTransform = GetShadowTransform(shadowSliceData.projectionMatrix, shadowSliceData.viewMatrix);
    shadowSliceData.splitData.shadowCascadeBlendCullingFactor = 1;
    return success;
}

// Places slices two by two: at resolution 512, index 1 goes to (512, 0), 2 to (0, 512) and 3 to
// (512, 512).
void HighQualityShadowUtils::FillSlice(ShadowSliceData& slice, int32_t cascadeIndex, int32_t shadowResolution) {
    slice.offsetX = shadowResolution * (cascadeIndex % 2);
    slice.offsetY = shadowResolution * (cascadeIndex / 2);
    slice.resolution = shadowResolution;
}

Matrix4x4 HighQualityShadowUtils::GetShadowTransform(Matrix4x4 proj, const Matrix4x4& view) {
    return MainLightShadowCasterPass::ShadowTransform(proj, view);
}

// This is the largest half-size, not the distance to a corner: extents (2, 5, 3) give 5, while the
// corners lie about 6.2 from the centre.
float HighQualityShadowUtils::CalcRadius(const Bounds& bounds) {
    return std::max({bounds.extents.x, bounds.extents.y, bounds.extents.z});
}

}  // namespace Package::RenderExtension
