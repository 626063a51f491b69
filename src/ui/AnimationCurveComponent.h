#pragma once
// Carries a curve set in the scene for the game logic to read. Scene field: "Curve".
#include "engine/Component.h"
#include "engine/ComponentTypeFwd.h"
#include "engine/render/AnimationCurve.h"

class AnimationCurveComponent : public Engine::Component {
public:
    Engine::AnimationCurve Curve;

    static void DescribeType(Engine::ComponentType<AnimationCurveComponent>& type);
};
