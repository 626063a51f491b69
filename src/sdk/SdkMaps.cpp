/*
 * Converts event parameters to JSON by visiting each variant value with the type it holds; an
 * empty map gives an empty object.
 */
#include "sdk/SdkMaps.h"

namespace Kovra::SDK {

Engine::Json ToJson(const SdkValueMap& map) {
    Engine::Json out = Engine::Json::object();
    for (const auto& [key, value] : map) {
        std::visit(
            [&](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) out[key] = nullptr;
                else out[key] = v;
            },
            value);
    }
    return out;
}

}  // namespace Kovra::SDK
