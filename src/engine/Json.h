#pragma once
// JSON trees (insertion-ordered), parsing, tolerant field reads and the wire writer.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

using Json = nlohmann::ordered_json;

// Throws JsonError with the parser's message.
Json ParseJson(std::string_view text);
std::optional<Json> TryParseJson(std::string_view text);

// Converts one value when it has the right kind; otherwise leaves `out` as it
// is and returns false. Integers must be integral JSON numbers that fit;
// floating targets take any number that fits; JSON null gives an absent text.
bool JsonReadValue(const Json& value, bool& out);
bool JsonReadValue(const Json& value, int32_t& out);
bool JsonReadValue(const Json& value, int64_t& out);
bool JsonReadValue(const Json& value, uint32_t& out);
bool JsonReadValue(const Json& value, float& out);
bool JsonReadValue(const Json& value, double& out);
bool JsonReadValue(const Json& value, std::string& out);
bool JsonReadValue(const Json& value, std::optional<std::string>& out);

// Enumerations are stored as their integer.
template <class E>
    requires std::is_enum_v<E>
bool JsonReadValue(const Json& value, E& out) {
    using U = std::underlying_type_t<E>;
    int64_t number = 0;
    if (!JsonReadValue(value, number)) return false;
    if (number < static_cast<int64_t>(std::numeric_limits<U>::min())) return false;
    if (number > 0 && static_cast<uint64_t>(number) > static_cast<uint64_t>(std::numeric_limits<U>::max())) return false;
    out = static_cast<E>(static_cast<U>(number));
    return true;
}

// All elements or nothing: one element of the wrong kind keeps the whole default.
template <class T>
bool JsonReadValue(const Json& value, std::vector<T>& out) {
    if (!value.is_array()) return false;
    std::vector<T> items;
    items.reserve(value.size());
    for (const Json& element : value) {
        T item{};
        if (!JsonReadValue(element, item)) return false;
        items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
}

// Reads object[key] into `out`; a missing key, a value of another kind or a
// non-object keeps the default. Never throws. True when it assigned.
template <class T>
bool JsonRead(const Json& object, std::string_view key, T& out) {
    if (!object.is_object()) return false;
    const auto found = object.find(key);
    return found != object.end() && JsonReadValue(*found, out);
}

// Compact wire text: keys in tree order; in strings only printable ASCII is
// written as is, besides \" \\ \b \t \n \f \r; every other UTF-16 unit is
// \uXXXX in upper case; invalid UTF-8 becomes \uFFFD. Doubles print as the
// tree's own serializer prints them (shortest round trip, "2.0", "1e+20");
// NaN and infinities print null.
std::string WriteJson(const Json& value);
// Appends `text` as a quoted JSON string, escaped as above.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace Engine
