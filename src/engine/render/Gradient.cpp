/*
 * Blends colour and alpha from separate key lists, so the alpha of a colour key is ignored. Keys
 * must be in ascending time, as nothing here sorts them.
 */
#include "engine/render/Gradient.h"

#include <cstddef>

namespace Engine {

namespace {
template <class K, class V, class Get>
V Blend(const std::vector<K>& keys, float time, V fallback, Get get) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i)
        if (time <= keys[i].time) {
            // Keys at 0.2 and 0.6 with time 0.3 give t = 0.1 / 0.4 = 0.25.
            const float span = keys[i].time - keys[i - 1].time;
            const float t = span > 0 ? (time - keys[i - 1].time) / span : 1.0f;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * t;
        }
    return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float time) const {
    Color c = Blend(colorKeys, time, Color::White(), [](const GradientColorKey& k) { return k.color; });
    c.a = Blend(alphaKeys, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

}  // namespace Engine
