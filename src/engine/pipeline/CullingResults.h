#pragma once
// What the pipeline's culling found for one camera: the visible lights (the
// enabled lights, in the order they were enabled), the renderers on layers of the
// camera's mask, and per light the bounds of its shadow casters (the visible
// renderers that cast shadows; none when there are none). There is no frustum
// test. The directional-shadow computation fits one orthographic box around the
// casters as the light sees them, and fails without casters.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/render/Bounds.h"
#include "engine/render/Light.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/ShadowSlice.h"

namespace Engine {

class Camera;
class Renderer;

struct VisibleLight {
    Ref<Light> light;
    LightType lightType = LightType::Directional;
    Color finalColor;
    Matrix4x4 localToWorldMatrix;
};

class CullingResults {
public:
    std::vector<VisibleLight> visibleLights;
    std::vector<Renderer*> visibleRenderers;
    // Per visible light.
    std::vector<std::optional<Bounds>> shadowCasterBounds;
    // Tests set it (through the pipeline's culling override) to make every cascade fail.
    bool failDirectionalShadowMatrices = false;

    bool GetShadowCasterBounds(int32_t lightIndex, Bounds& out) const;
    bool ComputeDirectionalShadowMatricesAndCullingPrimitives(int32_t lightIndex, int32_t cascadeIndex,
                                                              int32_t cascadeCount, Vector3 splitRatio,
                                                              int32_t resolution, float nearPlaneOffset,
                                                              Matrix4x4& view, Matrix4x4& projection,
                                                              ShadowSplitData& split) const;
    // How often GetShadowCasterBounds was asked since the culling (tests spy on it).
    int32_t ShadowCasterBoundsQueries() const { return queries_; }

    void Clear();
    // Fills the results for `camera` from the runtime's enabled lights and renderers.
    void Cull(const Camera& camera);

private:
    mutable int32_t queries_ = 0;
};

}  // namespace Engine
