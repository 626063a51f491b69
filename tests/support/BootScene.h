#pragma once
// The demo's boot scene as the build stages it, loaded into a test runtime. Inline:
// the stage folder is known to the test programs, not to the support library.
#include <gtest/gtest.h>

#include <string>

#include "engine/Runtime.h"

namespace Kovra::Testing {

// Reads built-in resources from the staged demo application and loads "BootScene".
// In-memory resources added to the runtime still win over the staged files.
inline void LoadDemoBootScene(Engine::Runtime& runtime) {
    runtime.Builtin().SetRoot(std::string(KOVRA_STAGE_DIR) + "/demo/app/builtin");
    auto scene = runtime.Builtin().Load<Engine::SceneAsset>("BootScene");
    ASSERT_TRUE(scene) << "the staged demo has no boot scene";
    runtime.LoadScene(*scene);
}

}  // namespace Kovra::Testing
