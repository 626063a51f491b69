#pragma once
// A slider: state only. The value always lies in [min, max] (default 0 to 1):
// setting it, or moving an end of the range, clamps it; a range given backwards
// is taken the right way round. Scene fields: "minValue", "maxValue", "value".
#include "engine/ComponentRegistry.h"

namespace Engine::UI {

class Slider : public Component {
public:
    float Value() const;
    void SetValue(float value) { value_ = Clamped(value); }
    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    // Where the value stands in the range, 0 to 1 (0 for an empty range).
    float NormalizedValue() const;

    static void DescribeType(ComponentType<Slider>& type);

private:
    float Clamped(float value) const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
};

}  // namespace Engine::UI
