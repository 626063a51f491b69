#include "ui/TimelineHelper.h"

#include "engine/ComponentRegistry.h"

void TimelineHelper::DescribeType(Engine::ComponentType<TimelineHelper>& type) {
    type.Field("Player", &TimelineHelper::Player)
        .Field("Target", &TimelineHelper::Target)
        .Field("PlayerAnimator", &TimelineHelper::PlayerAnimator)
        .Field("TargetAnimator", &TimelineHelper::TargetAnimator);
}

KOVRA_REGISTER_COMPONENT(TimelineHelper, "TimelineHelper")
