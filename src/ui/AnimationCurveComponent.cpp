#include "ui/AnimationCurveComponent.h"

#include "engine/ComponentRegistry.h"
#include "engine/render/AnimationCurveField.h"

void AnimationCurveComponent::DescribeType(Engine::ComponentType<AnimationCurveComponent>& type) {
    type.Field("Curve", &AnimationCurveComponent::Curve);
}

KOVRA_REGISTER_COMPONENT(AnimationCurveComponent, "AnimationCurveComponent")
