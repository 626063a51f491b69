#pragma once
// A keyed curve: cubic Hermite between keys (tangents in value per unit time),
// constant outside the first and last key. An empty curve evaluates to 0.
#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // A straight line through two keys, exact at both ends.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // Keeps the keys sorted by time.
    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace Engine
