#pragma once
// The six planes of a view-projection matrix (GL clip space), for sphere and box tests.
#include <array>

#include "engine/render/Bounds.h"
#include "engine/render/Matrix4x4.h"

namespace Engine {

struct Plane {
    Vector3 normal;  // points into the frustum
    float distance = 0;
    float DistanceTo(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
};

class Frustum {
public:
    // Planes in the order left, right, bottom, top, near, far.
    static std::array<Plane, 6> PlanesOf(const Matrix4x4& viewProjection);
    static bool Intersects(const std::array<Plane, 6>& planes, const BoundingSphere& sphere);
    static bool Intersects(const std::array<Plane, 6>& planes, const Bounds& box);
};

}  // namespace Engine
