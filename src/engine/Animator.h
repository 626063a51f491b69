#pragma once
// Plays an object's key-frame animations. Only its presence and the references
// to it matter here: nothing is animated.
#include "engine/Component.h"

namespace Engine {

class Animator : public Component {};

}  // namespace Engine
