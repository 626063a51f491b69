#pragma once
// Builds a template from scene JSON text under no parent and wakes it (what a
// scene file would do), for tests of the fields components read from scenes.
#include <string_view>

#include "engine/Runtime.h"

namespace Kovra::Testing {

// The first root object of the template.
Engine::Ref<Engine::SceneObject> InstantiateJson(Engine::Runtime& runtime, std::string_view json);

}  // namespace Kovra::Testing
