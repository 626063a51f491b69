#pragma once
// Stretches its object every frame by how much the screen's aspect differs from a
// reference aspect (default a 1080 x 2340 portrait screen), so a vignette effect
// keeps covering screens of other shapes: a wider screen stretches x, a narrower
// (or equal) one stretches y, the other axis when `_swapXY` is set. Every frame
// starts again from `_localScale`, so nothing compounds.
#include "engine/Component.h"
#include "engine/ComponentTypeFwd.h"
#include "engine/Vector.h"

class VignetteParticleScaler : public Engine::Component {
public:
    Engine::Vector2 RefResolution() const { return _refResolution; }
    void SetRefResolution(Engine::Vector2 v) { _refResolution = v; }
    Engine::Vector3 BaseScale() const { return _localScale; }
    void SetBaseScale(Engine::Vector3 v) { _localScale = v; }
    bool SwapXY() const { return _swapXY; }
    void SetSwapXY(bool swap) { _swapXY = swap; }

    // The scale for a screen of w x h pixels.
    Engine::Vector3 ScaleFor(int32_t width, int32_t height) const;

    static void DescribeType(Engine::ComponentType<VignetteParticleScaler>& type);

protected:
    void OnUpdate() override;

private:
    Engine::Vector2 _refResolution{1080, 2340};
    Engine::Vector3 _localScale{1, 1, 1};
    bool _swapXY = false;
};
