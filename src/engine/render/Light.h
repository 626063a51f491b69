#pragma once
// A light component. The runtime keeps the enabled lights in the order they were
// enabled; the pipeline's culling reports them as the visible lights.
#include <cstdint>

#include "engine/Color.h"
#include "engine/Component.h"

namespace Engine {

enum class LightType : int32_t { Spot, Directional, Point, Area };
enum class LightShadows : int32_t { None, Hard, Soft };

class Light : public Component {
public:
    LightType Type() const { return type_; }
    void SetType(LightType type) { type_ = type; }
    LightShadows Shadows() const { return shadows_; }
    void SetShadows(LightShadows shadows) { shadows_ = shadows; }
    float ShadowNearPlane() const { return shadowNearPlane_; }
    void SetShadowNearPlane(float v) { shadowNearPlane_ = v; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float v) { intensity_ = v; }
    Engine::Color GetColor() const { return color_; }
    void SetColor(Engine::Color c) { color_ = c; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LightType type_ = LightType::Directional;
    LightShadows shadows_ = LightShadows::Soft;
    float shadowNearPlane_ = 0.2f;
    float intensity_ = 1;
    Engine::Color color_ = Engine::Color::White();
};

}  // namespace Engine
