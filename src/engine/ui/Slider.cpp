/*
 * Keeps the value inside a range whose ends may come in either order; every use sorts the ends
 * first, as std::clamp requires lo <= hi.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

float Slider::Clamped(float value) const {
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    // NaN would pass through std::clamp unchanged, so it becomes the lower end.
    if (std::isnan(value)) return lo;
    return std::clamp(value, lo, hi);
}

// The scene sets the fields as stored, so the read clamps as well.
float Slider::Value() const { return Clamped(value_); }

void Slider::SetMinValue(float value) {
    minValue_ = value;
    // The clamped value replaces the old one, so widening the range later does not bring it back.
    value_ = Clamped(value_);
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    value_ = Clamped(value_);
}

float Slider::NormalizedValue() const {
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    // Also true when an end is NaN, and avoids dividing by zero. A value of 15 in 10 to 20 gives
    // 0.5.
    if (!(hi > lo)) return 0.0f;
    return (Value() - lo) / (hi - lo);
}

void Slider::DescribeType(ComponentType<Slider>& type) {
    type.Field("minValue", &Slider::minValue_).Field("maxValue", &Slider::maxValue_).Field("value", &Slider::value_);
}

}  // namespace Engine::UI

KOVRA_REGISTER_COMPONENT(Engine::UI::Slider, "Slider")
