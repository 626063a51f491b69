#pragma once
// Carries references set in the scene for the game logic to read.
// Scene fields: "Player", "Target", "PlayerAnimator", "TargetAnimator".
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/ComponentTypeFwd.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

class TimelineHelper : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> Player;
    Engine::Ref<Engine::SceneObject> Target;
    Engine::Ref<Engine::Animator> PlayerAnimator;
    Engine::Ref<Engine::Animator> TargetAnimator;

    static void DescribeType(Engine::ComponentType<TimelineHelper>& type);
};
