#pragma once
// The stock pass that renders the main light's shadow map, opened for
// subclasses. Setup returns false at once while `isSupports` is off, and returns
// false (no empty shadow map is made) when main-light shadows are not supported
// this frame, there is no main light, it casts no shadows, there are no casters,
// or a cascade cannot be computed. On success it ends with CreateShadowMap and
// returns true. Execute renders the slices for the light at the frame's
// main-light index and sets the receiver keyword and values; the map goes back
// to the pool at the camera's cleanup.
//
// A subclass overrides Setup, calls Clear, fills m_ShadowmapWidth/Height,
// m_ShadowCasterCascadesCount, m_CascadeSplitDistances and m_CascadeSlices, and
// calls CreateShadowMap.
#include <array>
#include <cstdint>

#include "engine/Ref.h"
#include "engine/pipeline/RenderPass.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShadowSlice.h"

namespace Engine {

class MainLightShadowCasterPass : public RenderPass {
public:
    static inline bool isSupports = true;
    static constexpr int32_t kMaxCascades = 4;

    explicit MainLightShadowCasterPass(RenderPassEvent evt);

    void Execute(RenderContext& context, RenderingData& renderingData) override;
    void OnCameraCleanup(CommandBuffer& cmd) override;
    virtual bool Setup(RenderingData& renderingData);

    // The map made by the latest CreateShadowMap, until the camera's cleanup.
    const Ref<RenderTexture>& ShadowMap() const { return m_MainLightShadowmapTexture; }
    int32_t CascadeCount() const { return m_ShadowCasterCascadesCount; }
    const ShadowSliceData& CascadeSlice(int32_t i) const { return m_CascadeSlices.at(static_cast<size_t>(i)); }
    const Vector4& CascadeSplitDistance(int32_t i) const { return m_CascadeSplitDistances.at(static_cast<size_t>(i)); }
    float MaxShadowDistanceSq() const { return m_MaxShadowDistanceSq; }
    float CascadeBorder() const { return m_CascadeBorder; }
    bool IsEmpty() const { return m_CreateEmptyShadowmap; }
    // World to shadow-map texture coordinates and depth in 0..1 (row 2 negated on a reversed-depth device).
    static Matrix4x4 ShadowTransform(Matrix4x4 projection, const Matrix4x4& view);

protected:
    void Clear();
    void CreateShadowMap(RenderingData& renderingData);

    int32_t m_ShadowmapWidth = 0;
    int32_t m_ShadowmapHeight = 0;
    int32_t m_ShadowCasterCascadesCount = 0;
    std::array<Vector4, kMaxCascades> m_CascadeSplitDistances{};
    std::array<ShadowSliceData, kMaxCascades> m_CascadeSlices{};
    std::array<Matrix4x4, kMaxCascades + 1> m_MainLightShadowMatrices{};
    Ref<RenderTexture> m_MainLightShadowmapTexture;
    float m_MaxShadowDistanceSq = 0;
    float m_CascadeBorder = 0;
    bool m_CreateEmptyShadowmap = true;
};

}  // namespace Engine
