/*
 * Interns names in one process-wide table that maps a name to its number and the number back to
 * the name.
 */
#include "engine/render/ShaderIds.h"

#include <deque>
#include <functional>
#include <unordered_map>

namespace Engine {

namespace {
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
};

struct Table {
    // The transparent hash and comparison let find take a string_view without building a string.
    std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>> ids;
    // Appending to a deque leaves references from Name() valid.
    std::deque<std::string> names{std::string()};  // names[0] is the empty name
};

Table& Names() {
    static Table table;
    return table;
}
}  // namespace

int32_t ShaderIds::Get(std::string_view name) {
    auto& t = Names();
    if (auto it = t.ids.find(name); it != t.ids.end()) return it->second;
    // Taken before the append, so it equals the new entry's index; the first name gets 1.
    const auto id = static_cast<int32_t>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(std::string(name), id);
    return id;
}

const std::string& ShaderIds::Name(int32_t id) {
    auto& t = Names();
    if (id <= 0 || static_cast<size_t>(id) >= t.names.size()) return t.names[0];
    return t.names[static_cast<size_t>(id)];
}

}  // namespace Engine
