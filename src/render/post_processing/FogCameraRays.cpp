/*
 * Derives from a camera's lens and orientation the two matrices a fog shader can use to get from
 * screen pixels back to world positions. The two calculations are independent, and Write stores
 * both in a material under ids the caller picks. Nothing is kept between calls, so a camera that
 * moved needs a new Write.
 */
#include "render/post_processing/FogCameraRays.h"

#include <cmath>

#include "engine/SceneObject.h"

namespace Package::CustomPPEffect {

using namespace Engine;

Matrix4x4 FogCameraRays::FrustumCornersRay(const Camera& camera) {
    const float fov = camera.FieldOfView();
    const float near = camera.NearClipPlane();
    const float aspect = camera.Aspect();
    const Transform& t = camera.Owner().GetTransform();
    const Vector3 right = t.Right(), up = t.Up(), forward = t.Forward();

    // 0.017453292 is pi / 180. The angle spans the view's height, so the width comes from the
    // aspect.
    const float halfHeight = near * std::tan(fov * 0.5f * 0.017453292f);
    const Vector3 toRight = right * halfHeight * aspect;
    const Vector3 toTop = up * halfHeight;
    const Vector3 centre = forward * near;

    const Vector3 topLeft = centre + toTop - toRight;
    const Vector3 topRight = centre + toRight + toTop;
    const Vector3 bottomLeft = centre - toTop - toRight;
    const Vector3 bottomRight = centre + toRight - toTop;
    // The corners are symmetric about the view axis and equally long, so one scale serves all
    // four. With near 0.5, 90 degrees and aspect 2, top-left is (-1, 0.5, 0.5) along right, up and
    // forward, and its ray is (-2, 1, 1). Near must not be 0.
    const float scale = topLeft.Magnitude() / near;

    Matrix4x4 rays = Matrix4x4::Identity();
    rays.SetRow(0, Vector4(topLeft.Normalized() * scale, 0));
    rays.SetRow(1, Vector4(bottomLeft.Normalized() * scale, 0));
    rays.SetRow(2, Vector4(topRight.Normalized() * scale, 0));
    rays.SetRow(3, Vector4(bottomRight.Normalized() * scale, 0));
    return rays;
}

Matrix4x4 FogCameraRays::ViewProjectionInverse(const Camera& camera) {
    return (camera.ProjectionMatrix() * camera.WorldToCameraMatrix()).Inverse();
}

void FogCameraRays::Write(Material& material, const Camera& camera, int32_t raysId, int32_t inverseId) {
    material.SetMatrix(raysId, FrustumCornersRay(camera));
    material.SetMatrix(inverseId, ViewProjectionInverse(camera));
}

}  // namespace Package::CustomPPEffect
