/*
 * Keeps a fog texture over a ground rectangle and clears circles in it over time. Init must run
 * first, since it creates the texture and fixes the area and texel size that later calls rely on.
 * UnlockFog only collects the cells in reach and queues a fade; OnUpdate moves each queued front,
 * lowers the cells behind it and uploads the result. UnlockAll bypasses the fades and drops them.
 * The fade list holds plain pointers to pooled objects, so a fade that leaves the list must go
 * back to the pool.
 */
#include "render/post_processing/WarFogController.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/ComponentRegistry.h"
#include "engine/EngineClock.h"
#include "engine/Errors.h"
#include "engine/Format.h"
#include "engine/pipeline/ListPool.h"
#include "engine/render/Mathf.h"
#include "engine/render/Shader.h"

namespace Package::CustomPPEffect {

using namespace Engine;

namespace {
// A search half-width in cells, kept within what a box over an N-wide texture
// can use, so a huge radius cannot overflow and a negative one gives no cells.
int32_t SearchExtent(float texelsPerUnit, float radius, int32_t n) {
    const double r = std::ceil(static_cast<double>(texelsPerUnit) * static_cast<double>(radius));
    // Tested before the cast, because converting NaN or an out-of-range double to an integer is
    // undefined. With -1 the caller's loops would start at centre + 1 and end before centre, so
    // they never run.
    if (std::isnan(r) || r < 0) return -1;
    return static_cast<int32_t>(std::min(r, 2.0 * n + 1));
}
}  // namespace

// The pool's last callback empties a fade's cell list. clear() keeps the vector's capacity, which
// is what lets a reused fade refill without allocating.
WarFogController::WarFogController()
    : _fogDensityId(Shader::PropertyIdOf("_FogDensity")),
      _fogColorId(Shader::PropertyIdOf("_FogColor")),
      _fogVisibilityTexId(Shader::PropertyIdOf("_FogVisibilityTex")),
      _fogAreaId(Shader::PropertyIdOf("_WarFogArea")),
      _fogYIntervalId(Shader::PropertyIdOf("_WarFogYInterval")),
      _noiseTexId(Shader::PropertyIdOf("_FogNoiseTex")),
      _noiseIntensityId(Shader::PropertyIdOf("_FogNoiseIntensity")),
      _fogNoiseParamId(Shader::PropertyIdOf("_FogNoiseParam")),
      _noiseFlowId(Shader::PropertyIdOf("_WarFogFlow")),
      _warFogMaskId(Shader::PropertyIdOf("_WarFogMask")),
      _warFogMaskStId(Shader::PropertyIdOf("_WarFogMask_ST")),
      _eventPool([] { return std::make_unique<FogFadeEvent>(); }, {}, [](FogFadeEvent& e) { e.distance.clear(); }) {}

void WarFogController::DescribeType(ComponentType<WarFogController>& type) {
    type.Field("FogDensity", &WarFogController::FogDensity)
        .Field("FogColor", &WarFogController::FogColor)
        .Field("FogYInterval", &WarFogController::FogYInterval)
        .Field("FogGradient", &WarFogController::FogGradient)
        .Field("FogQuality", &WarFogController::FogQuality)
        .Field("NoiseIntensity", &WarFogController::NoiseIntensity)
        .Field("NoiseScale", &WarFogController::NoiseScale)
        .Field("FogFlowVelocity", &WarFogController::FogFlowVelocity)
        .Field("FogMask_ST", &WarFogController::FogMask_ST);
}

int32_t WarFogController::GetFogTexSize() const {
    switch (FogQuality) {
        case FogQualityType::VeryLow: return 64;
        case FogQualityType::Low: return 128;
        case FogQualityType::Medium: return 256;
        case FogQualityType::High: return 512;
        case FogQualityType::VeryHigh: return 1024;
    }
    // Reached only for a value outside the enum, which then gets the Medium size.
    return 256;
}

void WarFogController::Init() {
    // A second call changes nothing, so later edits to the look fields or the object's transform
    // are not picked up here.
    if (HasTexture()) return;
    const int32_t n = GetFogTexSize();
    _fogVisibilityTex = Texture2D::Create(n, n, TextureFormat::R16, false);
    _fogVisibilityTex->SetPixels(std::vector<Color>(static_cast<size_t>(n) * static_cast<size_t>(n), Color(1, 1, 1, 1)));
    _fogVisibilityTex->Apply();
    _fogTexelSize = Vector2(1.0f / static_cast<float>(n), 1.0f / static_cast<float>(n));
    // Visibility lost per world unit behind the front: a FogGradient of 0.2 gives 5.
    _fogGradientSlope = 1.0f / FogGradient;

    const Transform& t = Owner().GetTransform();
    const Vector3 position = t.Position();
    const Vector3 scale = t.LocalScale();
    // Mixed axes: x and y hold the centre's world x and z, while z and w hold the width and depth.
    _fogArea = Vector4(position.x, position.z, scale.x, scale.y);

    const Ref<Texture> white = Texture2D::WhiteTexture();
    Shader::SetGlobalTexture(_fogVisibilityTexId, _fogVisibilityTex);
    Shader::SetGlobalVector(_fogAreaId, _fogArea);
    Shader::SetGlobalFloat(_fogDensityId, FogDensity);
    Shader::SetGlobalColor(_fogColorId, FogColor);
    Shader::SetGlobalVector(_fogYIntervalId, Vector4(FogYInterval.x, FogYInterval.y, 1.0f / _fogArea.z, 1.0f / _fogArea.w));
    Shader::SetGlobalTexture(_noiseTexId, NoiseTex ? NoiseTex : white);
    Shader::SetGlobalFloat(_noiseIntensityId, NoiseIntensity);
    Shader::SetGlobalVector(_fogNoiseParamId, NoiseScale);
    Shader::SetGlobalVector(_noiseFlowId, FogFlowVelocity);
    Shader::SetGlobalTexture(_warFogMaskId, FogMask ? FogMask : white);
    Shader::SetGlobalVector(_warFogMaskStId, FogMask_ST);
}

// Maps the area's low edge to 0 and its high edge to 1. With centre x 10 and width 20, a position
// at x 15 gives (15 - 10 + 10) / 20 = 0.75. Height is ignored except in the error text.
Vector2 WarFogController::ConvertPosToUV(Vector3 pos) const {
    const float u = (pos.x - _fogArea.x + _fogArea.z * 0.5f) / _fogArea.z;
    const float v = (pos.z - _fogArea.y + _fogArea.w * 0.5f) / _fogArea.w;
    // Written so that NaN (a degenerate area or position) is outside too.
    if (!(u >= 0 && u <= 1 && v >= 0 && v <= 1))
        throw ArgumentError(Format("pos must in the fog area: ({0:F2}, {1:F2}, {2:F2})", pos.x, pos.y, pos.z));
    return {u, v};
}

void WarFogController::UnlockFog(Vector3 pos, float radius, float duration) {
    if (!HasTexture()) return;
    // May throw, so it runs before the scratch lists are taken from their pools.
    const Vector2 uv = ConvertPosToUV(pos);
    // At N = 256 a u of 0.75 gives column 192. A u of exactly 1 gives 256, one past the last
    // column; GetGridsAround clips its ranges to the texture, so such a centre is still valid.
    const auto c0 = static_cast<int32_t>(std::floor(uv.x / _fogTexelSize.x));
    const auto r0 = static_cast<int32_t>(std::floor(uv.y / _fogTexelSize.y));
    auto* cells = ListPool<Vector2Int>::Get();
    auto* distances = ListPool<float>::Get();
    GetGridsAround(c0, r0, radius, *cells, *distances);
    if (!cells->empty()) {
        FogFadeEvent* fade = _eventPool.Get();
        fade->targetRadius = radius;
        // Radius 6 over 2 seconds moves the front 3 units a second. A shorter duration starts the
        // front at its target, so the next OnUpdate writes the whole circle and retires the fade.
        if (duration > 0.01f) {
            fade->speed = radius / duration;
            fade->currRadius = 0;
        } else {
            fade->speed = 0;
            fade->currRadius = radius;
        }
        for (size_t i = 0; i < cells->size(); ++i) fade->distance.emplace_back((*cells)[i], (*distances)[i]);
        _fadeEventList.push_back(fade);
    }
    ListPool<Vector2Int>::Release(cells);
    ListPool<float>::Release(distances);
}

// Appends matching entries to both lists: the cell at an index and its distance. Distances run
// from the centre cell, not the exact position, and are in world units, so the circle stays round
// on a non-square area. With N = 256 over 64 by 128 units, kx is 4 and kz is 2; radius 3 searches
// 12 columns and 6 rows either way.
void WarFogController::GetGridsAround(int32_t xCenter, int32_t yCenter, float radius, std::vector<Vector2Int>& girds,
                                      std::vector<float>& distance) const {
    const int32_t n = _fogVisibilityTex->Width();
    const float kx = static_cast<float>(n) / _fogArea.z;
    const float kz = static_cast<float>(n) / _fogArea.w;
    const int32_t rx = SearchExtent(kx, radius, n);
    const int32_t rz = SearchExtent(kz, radius, n);
    const float radiusSq = radius * radius;
    const int32_t yEnd = std::min(n, yCenter + rz + 1);
    const int32_t xEnd = std::min(n, xCenter + rx + 1);
    for (int32_t y = std::max(0, yCenter - rz); y < yEnd; ++y) {
        for (int32_t x = std::max(0, xCenter - rx); x < xEnd; ++x) {
            const float dx = static_cast<float>(xCenter - x) / kx;
            const float dz = static_cast<float>(yCenter - y) / kz;
            const float d2 = dz * dz + dx * dx;
            if (d2 <= radiusSq) {
                girds.emplace_back(x, y);
                distance.push_back(std::sqrt(d2));
            }
        }
    }
}

void WarFogController::OnUpdate() {
    if (!HasTexture() || _fadeEventList.empty()) return;
    auto* finished = ListPool<int32_t>::Get();
    const float dt = Time::DeltaTime();
    for (size_t k = 0; k < _fadeEventList.size(); ++k) {
        FogFadeEvent& fade = *_fadeEventList[k];
        const float r = fade.currRadius + fade.speed * dt;
        fade.currRadius = r;
        if (r >= fade.targetRadius) {
            // A long frame can overshoot; the clamp keeps the final band tied to the requested
            // radius. The fade still writes its cells below before it is removed.
            fade.currRadius = fade.targetRadius;
            finished->push_back(static_cast<int32_t>(k));
        }
        for (const auto& [cell, d] : fade.distance) {
            // Cells are stored row by row, not by distance, so a cell beyond the front says
            // nothing about those after it.
            if (d > fade.currRadius) continue;
            // With the front at 3 and a slope of 5, a cell at 3 gets 1, at 2.9 gets 0.5, and at
            // 2.8 or nearer gets 0.
            const float v = Mathf::Clamp01(1 - (fade.currRadius - d) * _fogGradientSlope);
            SetFogVisibility(cell.x, cell.y, v);
        }
    }
    // One upload after all fades have written, rather than one per fade or cell.
    _fogVisibilityTex->Apply();
    // From the highest index down, so the lower ones stay valid.
    for (size_t i = finished->size(); i-- > 0;) {
        const auto index = static_cast<size_t>((*finished)[i]);
        _eventPool.Release(_fadeEventList[index]);
        _fadeEventList.erase(_fadeEventList.begin() + static_cast<std::ptrdiff_t>(index));
    }
    ListPool<int32_t>::Release(finished);
}

void WarFogController::SetFogVisibility(int32_t x, int32_t y, float v) {
    Color c = _fogVisibilityTex->GetPixel(x, y);
    // The minimum lets circles overlap: a cell already at 0.3 stays there when another fade offers
    // 0.8.
    c.r = std::min(c.r, v);
    _fogVisibilityTex->SetPixel(x, y, c);
}

void WarFogController::UnlockAll() {
    if (!HasTexture()) return;
    const int32_t n = _fogVisibilityTex->Width();
    for (int32_t y = 0; y < n; ++y)
        for (int32_t x = 0; x < n; ++x) _fogVisibilityTex->SetPixel(x, y, Color(0, 1, 1, 1));
    _fogVisibilityTex->Apply();
    // Every cell is already 0, so the running fades could lower nothing further. They return to
    // the pool before the list forgets them.
    for (FogFadeEvent* fade : _fadeEventList) _eventPool.Release(fade);
    _fadeEventList.clear();
}

}  // namespace Package::CustomPPEffect

KOVRA_REGISTER_COMPONENT(Package::CustomPPEffect::WarFogController, "WarFogController")
