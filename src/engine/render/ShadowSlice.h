#pragma once
// Records of one shadow-map slice (a cascade): its matrices, its place in the map
// and the culling data that goes with it.
#include <cstdint>

#include "engine/Vector.h"
#include "engine/render/Matrix4x4.h"

namespace Engine {

struct ShadowSplitData {
    Vector4 cullingSphere;  // centre and radius
    int32_t cullingPlaneCount = 0;
    float shadowCascadeBlendCullingFactor = 0;
};

struct ShadowSliceData {
    Matrix4x4 viewMatrix;
    Matrix4x4 projectionMatrix;
    Matrix4x4 shadowTransform;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t resolution = 0;
    ShadowSplitData splitData;

    void Clear() { *this = ShadowSliceData(); }
};

}  // namespace Engine
