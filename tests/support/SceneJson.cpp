/*
 * Parses scene JSON text into a temporary scene asset and instantiates that in the given runtime.
 */
#include "support/SceneJson.h"

#include <string>

namespace Kovra::Testing {

Engine::Ref<Engine::SceneObject> InstantiateJson(Engine::Runtime& runtime, std::string_view json) {
    const Engine::SceneAsset templ("Template", Engine::Json::parse(json));
    return runtime.Instantiate(templ);
}

}  // namespace Kovra::Testing
