#pragma once
// Settings of volume components. A parameter has a value and an override state:
// a profile's parameter takes part in blending only while its override state is
// set, and a stack's parameter reports whether some volume overrode it this
// frame. Bounded kinds clamp every value they are given ("above 5 in a profile is
// clamped to 5"). Floats, colours and vectors blend linearly by the volume's
// weight; integers blend and truncate; flags, textures and other kinds switch as
// soon as the weight is above 0.
#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/Vector.h"
#include "engine/render/Texture.h"

namespace Engine {

class VolumeParameterBase {
public:
    virtual ~VolumeParameterBase() = default;
    bool overrideState = false;
    // Value back to the default and override off (each stack does this before blending).
    virtual void SetToDefault() = 0;
    // Moves this value towards `from`'s, which must be the same kind of parameter.
    virtual void InterpFrom(const VolumeParameterBase& from, float t) = 0;
};

template <class T>
class VolumeParameter : public VolumeParameterBase {
public:
    explicit VolumeParameter(T value = T{}, bool overridden = false) : value_(value), default_(value) {
        overrideState = overridden;
    }

    const T& Value() const { return value_; }
    void SetValue(T v) { value_ = Clamp(std::move(v)); }
    // Sets the value and the override state, as an author of a profile does.
    void Override(T v) {
        overrideState = true;
        SetValue(std::move(v));
    }
    const T& DefaultValue() const { return default_; }

    void SetToDefault() override {
        value_ = default_;
        overrideState = false;
    }
    void InterpFrom(const VolumeParameterBase& from, float t) override {
        SetValue(Interp(value_, static_cast<const VolumeParameter&>(from).value_, t));
    }

protected:
    virtual T Clamp(T v) const { return v; }

private:
    static T Interp(const T& a, const T& b, float t) {
        if constexpr (std::is_same_v<T, float>) {
            return a + (b - a) * t;
        } else if constexpr (std::is_same_v<T, int32_t>) {
            return static_cast<int32_t>(static_cast<float>(a) + static_cast<float>(b - a) * t);
        } else if constexpr (std::is_same_v<T, Color> || std::is_same_v<T, Vector4>) {
            return T::Lerp(a, b, t);
        } else if constexpr (std::is_same_v<T, Vector2>) {
            return a + (b - a) * t;
        } else if constexpr (std::is_same_v<T, Vector3>) {
            return Vector3::Lerp(a, b, t);
        } else {
            return t > 0 ? b : a;
        }
    }

    T value_;
    T default_;
};

using FloatParameter = VolumeParameter<float>;
using IntParameter = VolumeParameter<int32_t>;
using BoolParameter = VolumeParameter<bool>;
using ColorParameter = VolumeParameter<Color>;
using Vector2Parameter = VolumeParameter<Vector2>;
using Vector3Parameter = VolumeParameter<Vector3>;
using Vector4Parameter = VolumeParameter<Vector4>;
using TextureParameter = VolumeParameter<Ref<Texture>>;

class MinFloatParameter : public VolumeParameter<float> {
public:
    MinFloatParameter(float value, float minimum, bool overridden = false)
        : VolumeParameter(std::max(value, minimum), overridden), min(minimum) {}
    const float min;

protected:
    float Clamp(float v) const override { return std::max(v, min); }
};

class MaxFloatParameter : public VolumeParameter<float> {
public:
    MaxFloatParameter(float value, float maximum, bool overridden = false)
        : VolumeParameter(std::min(value, maximum), overridden), max(maximum) {}
    const float max;

protected:
    float Clamp(float v) const override { return std::min(v, max); }
};

class ClampedFloatParameter : public VolumeParameter<float> {
public:
    ClampedFloatParameter(float value, float minimum, float maximum, bool overridden = false)
        : VolumeParameter(std::clamp(value, minimum, maximum), overridden), min(minimum), max(maximum) {}
    const float min;
    const float max;

protected:
    float Clamp(float v) const override { return std::clamp(v, min, max); }
};

class ClampedIntParameter : public VolumeParameter<int32_t> {
public:
    ClampedIntParameter(int32_t value, int32_t minimum, int32_t maximum, bool overridden = false)
        : VolumeParameter(std::clamp(value, minimum, maximum), overridden), min(minimum), max(maximum) {}
    const int32_t min;
    const int32_t max;

protected:
    int32_t Clamp(int32_t v) const override { return std::clamp(v, min, max); }
};

}  // namespace Engine
