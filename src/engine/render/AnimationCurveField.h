#pragma once
// Scene files give a curve as its list of keys, each [time, value] or
// [time, value, inTangent, outTangent], or {"time": t, "value": v, "inTangent": a, "outTangent": b}.
#include "engine/ComponentRegistry.h"
#include "engine/render/AnimationCurve.h"

namespace Engine {

template <>
struct FieldCodec<AnimationCurve> {
    static std::string Read(const Json& v, AnimationCurve& out, const FieldContext&) {
        static const char* const names[] = {"time", "value", "inTangent", "outTangent"};
        if (!v.is_array()) return "expects a list of keys";
        std::vector<Keyframe> keys(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            auto error = detail::ReadFloats(v[i], &keys[i].time, 4, names, 2);
            if (!error.empty()) return "key " + std::to_string(i) + " " + error;
        }
        out = AnimationCurve(std::move(keys));
        return {};
    }
};

}  // namespace Engine
