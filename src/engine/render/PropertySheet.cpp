/*
 * Keeps shader values and keyword identifiers in flat vectors sorted by identifier, so that
 * lookups are binary searches. Insertions go in where the search points, which preserves the order
 * and allows one entry per identifier. Equality compares the vectors directly and relies on this:
 * the same content compares equal whatever order it was set in.
 */
#include "engine/render/PropertySheet.h"

#include <algorithm>
#include <string>

#include "engine/render/ShaderIds.h"

namespace Engine {

namespace {
auto LowerBound(auto& entries, int32_t id) {
    return std::lower_bound(entries.begin(), entries.end(), id,
                            [](const PropertySheet::Entry& e, int32_t key) { return e.first < key; });
}
}  // namespace

const PropertyValue* PropertySheet::Find(int32_t id) const {
    auto it = LowerBound(entries_, id);
    // The search gives the first entry not below id, so the key must still be compared: among 2
    // and 5, a search for 3 stops at 5.
    return it != entries_.end() && it->first == id ? &it->second : nullptr;
}

PropertyValue* PropertySheet::FindSlot(int32_t id) {
    auto it = LowerBound(entries_, id);
    return it != entries_.end() && it->first == id ? &it->second : nullptr;
}

// The id must be absent, or a duplicate would appear; Set makes sure by trying FindSlot first.
void PropertySheet::Insert(int32_t id, PropertyValue value) {
    entries_.emplace(LowerBound(entries_, id), id, std::move(value));
}

bool PropertySheet::Erase(int32_t id) {
    auto it = LowerBound(entries_, id);
    if (it == entries_.end() || it->first != id) return false;
    entries_.erase(it);
    return true;
}

void PropertySheet::MergeFrom(const PropertySheet& other) {
    for (const auto& [id, value] : other.entries_) Set(id, value);
}

bool KeywordSet::Enable(int32_t id) {
    auto it = std::lower_bound(ids_.begin(), ids_.end(), id);
    if (it != ids_.end() && *it == id) return false;
    ids_.insert(it, id);
    return true;
}

bool KeywordSet::Disable(int32_t id) {
    auto it = std::lower_bound(ids_.begin(), ids_.end(), id);
    if (it == ids_.end() || *it != id) return false;
    ids_.erase(it);
    return true;
}

bool KeywordSet::IsEnabled(int32_t id) const { return std::binary_search(ids_.begin(), ids_.end(), id); }

std::vector<std::string> KeywordSet::Names() const {
    std::vector<std::string> names;
    names.reserve(ids_.size());
    for (int32_t id : ids_) names.push_back(ShaderIds::Name(id));
    // The identifiers are in numeric order, which need not be the order of the names.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace Engine
