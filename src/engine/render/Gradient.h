#pragma once
// Colour and alpha keys over 0..1, blended linearly; without keys, white.
#include <vector>

#include "engine/Color.h"

namespace Engine {

struct GradientColorKey {
    Color color;
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

class Gradient {
public:
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    Color Evaluate(float time) const;
};

}  // namespace Engine
