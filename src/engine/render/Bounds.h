/*
 * Boxes are kept as centre and half size, and corners are derived on demand; growing a box goes
 * through its corners and back.
 */
#pragma once
// Axis-aligned bounding box (centre and half size) and bounding sphere.
#include "engine/Vector.h"

namespace Engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // Takes the full size, not the half size: a size of 4 is stored as an extent of 2.
    constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
    static Bounds FromMinMax(Vector3 min, Vector3 max) {
        Bounds b;
        b.SetMinMax(min, max);
        return b;
    }
    friend constexpr bool operator==(const Bounds&, const Bounds&) = default;

    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr Vector3 Size() const { return extents * 2.0f; }
    void SetMinMax(Vector3 min, Vector3 max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }
    // A box from (0,0,0) to (2,2,2) given (4,1,1) gets centre (2,1,1) and extents (2,1,1). A
    // default box already holds the origin, so growing one keeps the origin inside.
    void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(Min(), p), Vector3::Max(Max(), p)); }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.Min());
        Encapsulate(b.Max());
    }
    // Points exactly on a face count as inside.
    constexpr bool Contains(Vector3 p) const {
        const Vector3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
};

struct BoundingSphere {
    Vector3 position;
    float radius = 0;

    constexpr BoundingSphere() = default;
    constexpr BoundingSphere(Vector3 p, float r) : position(p), radius(r) {}
};

}  // namespace Engine
