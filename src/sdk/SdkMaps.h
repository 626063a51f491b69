#pragma once
// The maps that pass through the SDK facade. Both enumerate in insertion order.
//   SdkTextMap   text to text, a value may be absent (system information, pay data)
//   SdkValueMap  text to any value (event parameters, the tracking base record);
//                std::monostate is a key without a value
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "engine/Json.h"
#include "engine/OrderedMap.h"

namespace Kovra::SDK {

using SdkTextMap = Engine::OrderedMap<std::string, std::optional<std::string>>;

using SdkValue = std::variant<std::monostate, bool, int32_t, int64_t, double, std::string>;
using SdkValueMap = Engine::OrderedMap<std::string, SdkValue>;

inline bool HasValue(const SdkValue& value) { return !std::holds_alternative<std::monostate>(value); }

// One JSON object, keys in map order: texts as strings, numbers as numbers,
// flags as true or false, values without one as null.
Engine::Json ToJson(const SdkValueMap& map);

}  // namespace Kovra::SDK
