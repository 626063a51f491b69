#pragma once
// The fog of war over a rectangle of the horizontal plane: an N x N R16
// visibility texture (red 1 = fogged, 0 = revealed), N from FogQuality, laid over
// the area centred on the object's position, local scale x wide along world x
// and local scale y deep along world z. Init makes the texture and publishes it
// with the fog's look as global shader values, once. UnlockFog reveals a circle
// around a position, at once (duration 0.01 s or less) or by a front growing
// to the radius over the duration in scaled time, leaving a band FogGradient
// wide of partial fog behind the front; fog only ever decreases. The per-frame
// update advances the fades and uploads the texture once while any runs.
//
// The cell search and UnlockAll take N from the texture itself, so a FogQuality
// changed after Init cannot make them write outside it. UnlockFog and UnlockAll
// do nothing before Init. Fades and scratch lists are pooled: once warm, an
// unlock and its updates allocate nothing.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Vector.h"
#include "engine/pipeline/ObjectPool.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace Engine {
template <class T>
class ComponentType;
}

namespace Package::CustomPPEffect {

enum class FogQualityType : int32_t { VeryLow = 0, Low = 1, Medium = 2, High = 3, VeryHigh = 4 };

class WarFogController : public Engine::Component {
public:
    using RequiredComponents = Engine::Requires<Engine::MeshCollider>;

    // One running fade: its front, and every cell it reaches with the cell's
    // distance from the unlock centre in world units (cells are unique; kept as a
    // list so a reused fade refills it without allocating).
    class FogFadeEvent {
    public:
        float speed = 0;
        float currRadius = 0;
        float targetRadius = 0;
        std::vector<std::pair<Engine::Vector2Int, float>> distance;
    };

    float FogDensity = 0.5f;
    Engine::Color FogColor = Engine::Color(1, 1, 1, 1);
    Engine::Vector2 FogYInterval = Engine::Vector2(-100, 100);
    float FogGradient = 0.2f;
    FogQualityType FogQuality = FogQualityType::Medium;
    Engine::Ref<Engine::Texture> NoiseTex;
    float NoiseIntensity = 1;
    Engine::Vector4 NoiseScale = Engine::Vector4(1, 1, 1, 1);
    Engine::Vector4 FogFlowVelocity = Engine::Vector4(1, 1, 1.3f, 0.8f);
    Engine::Ref<Engine::Texture> FogMask;
    Engine::Vector4 FogMask_ST = Engine::Vector4(1, 1, 0, 0);

    WarFogController();

    void Init();
    // Throws ArgumentError for a position outside the area (after Init).
    void UnlockFog(Engine::Vector3 pos, float radius, float duration);
    void UnlockAll();

    // N for the current FogQuality.
    int32_t GetFogTexSize() const;
    const Engine::Ref<Engine::Texture2D>& VisibilityTexture() const { return _fogVisibilityTex; }
    const Engine::Vector4& FogArea() const { return _fogArea; }
    const std::vector<FogFadeEvent*>& RunningFades() const { return _fadeEventList; }
    const Engine::ObjectPool<FogFadeEvent>& EventPool() const { return _eventPool; }

    static void DescribeType(Engine::ComponentType<WarFogController>& type);

protected:
    void OnUpdate() override;

private:
    Engine::Vector2 ConvertPosToUV(Engine::Vector3 pos) const;
    void SetFogVisibility(int32_t x, int32_t y, float v);
    void GetGridsAround(int32_t xCenter, int32_t yCenter, float radius, std::vector<Engine::Vector2Int>& girds,
                        std::vector<float>& distance) const;
    bool HasTexture() const { return static_cast<bool>(_fogVisibilityTex); }

    const int32_t _fogDensityId;
    const int32_t _fogColorId;
    const int32_t _fogVisibilityTexId;
    const int32_t _fogAreaId;
    const int32_t _fogYIntervalId;
    const int32_t _noiseTexId;
    const int32_t _noiseIntensityId;
    const int32_t _fogNoiseParamId;
    const int32_t _noiseFlowId;
    const int32_t _warFogMaskId;
    const int32_t _warFogMaskStId;

    Engine::Vector4 _fogArea;
    float _fogGradientSlope = 0;
    Engine::Ref<Engine::Texture2D> _fogVisibilityTex;
    Engine::Vector2 _fogTexelSize;
    Engine::ObjectPool<FogFadeEvent> _eventPool;
    std::vector<FogFadeEvent*> _fadeEventList;
};

}  // namespace Package::CustomPPEffect
