/*
 * Registers the component type under the name "Animator".
 */
#include "engine/Animator.h"

#include "engine/ComponentRegistry.h"

KOVRA_REGISTER_COMPONENT(Engine::Animator, "Animator")
