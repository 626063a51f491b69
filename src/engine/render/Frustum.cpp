/*
 * Builds frustum planes by adding the first three matrix rows to the fourth and subtracting them
 * from it, then scales each to a unit normal so that distances compare directly with radii and
 * extents. Both tests reject on the first plane that has the whole shape behind it; touching
 * counts as intersecting.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace Engine {

namespace {
Plane Normalised(Vector4 v) {
    const float len = v.XYZ().Magnitude();
    if (len == 0) return {};
    return {v.XYZ() / len, v.w / len};
}
}  // namespace

std::array<Plane, 6> Frustum::PlanesOf(const Matrix4x4& vp) {
    const Vector4 r0 = vp.GetRow(0), r1 = vp.GetRow(1), r2 = vp.GetRow(2), r3 = vp.GetRow(3);
    return {Normalised(r3 + r0), Normalised(r3 - r0), Normalised(r3 + r1),
            Normalised(r3 - r1), Normalised(r3 + r2), Normalised(r3 - r2)};
}

bool Frustum::Intersects(const std::array<Plane, 6>& planes, const BoundingSphere& sphere) {
    for (const auto& p : planes)
        if (p.DistanceTo(sphere.position) < -sphere.radius) return false;
    return true;
}

bool Frustum::Intersects(const std::array<Plane, 6>& planes, const Bounds& box) {
    for (const auto& p : planes) {
        // Half-size of the box along the normal: extents (1, 2, 3) with normal (0.6, 0.8, 0) reach
        // 0.6 + 1.6 = 2.2.
        const float reach = std::fabs(p.normal.x) * box.extents.x + std::fabs(p.normal.y) * box.extents.y +
                            std::fabs(p.normal.z) * box.extents.z;
        if (p.DistanceTo(box.center) < -reach) return false;
    }
    return true;
}

}  // namespace Engine
