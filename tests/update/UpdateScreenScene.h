#pragma once
// The update screen as the demo's boot scene lays it out, loaded on its own: the
// root "UIRootAOT" without its components, and the "Update" object with everything
// under it. The rest of the boot scene, which starts work of its own, stays out.
#include <gtest/gtest.h>

#include <string>

#include "engine/Assets.h"
#include "engine/Json.h"
#include "engine/Runtime.h"
#include "update/UIUpdate.h"

namespace Kovra::Testing {

inline constexpr const char* kUpdateScreenPath = "/UIRootAOT/Update";

// Reads "BootScene" from the runtime's built-in resources and loads the screen's part.
inline Engine::Ref<Kovra::UI::UIUpdate> LoadUpdateScreen(Engine::Runtime& runtime) {
    auto boot = runtime.Builtin().Load<Engine::SceneAsset>("BootScene");
    if (!boot) {
        ADD_FAILURE() << "the built-in resources have no boot scene";
        return {};
    }
    const std::string screen = kUpdateScreenPath;
    Engine::Json objects = Engine::Json::array();
    for (const auto& object : boot->Data().at("objects")) {
        const std::string name = object.value("name", "");
        const std::string parent = object.at("parent").is_string() ? object.at("parent").get<std::string>() : "";
        if (object.at("parent").is_null() && name == "UIRootAOT") {
            Engine::Json root = object;
            root["components"] = Engine::Json::array();
            objects.push_back(root);
        } else if ((parent == "/UIRootAOT" && name == "Update") || parent == screen || parent.starts_with(screen + "/")) {
            objects.push_back(object);
        }
    }
    runtime.LoadScene(Engine::SceneAsset("UpdateScreen", Engine::Json{{"objects", objects}}));
    auto object = runtime.Find(screen);
    if (!object) {
        ADD_FAILURE() << "the boot scene has no " << screen;
        return {};
    }
    return object->Get<Kovra::UI::UIUpdate>();
}

}  // namespace Kovra::Testing
