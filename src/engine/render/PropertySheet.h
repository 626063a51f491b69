#pragma once
// Shader values by property identifier: the storage of materials, property blocks,
// global shader state and compute shaders. Colour and vector are distinct kinds, so
// a value set as a colour reads back as a colour only. Setting a key that is already
// there reuses its slot, so a frame that writes the same keys allocates nothing.
#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/Vector.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/RenderTargetId.h"
#include "engine/render/Texture.h"

namespace Engine {

using PropertyValue = std::variant<float, int32_t, Vector4, Color, Matrix4x4, Ref<Texture>, RenderTargetId,
                                   std::vector<float>, std::vector<Vector4>, std::vector<Matrix4x4>>;

class PropertySheet {
public:
    using Entry = std::pair<int32_t, PropertyValue>;

    template <class T>
    void Set(int32_t id, T&& value) {
        if (auto* slot = FindSlot(id)) *slot = std::forward<T>(value);
        else Insert(id, PropertyValue(std::forward<T>(value)));
    }
    const PropertyValue* Find(int32_t id) const;
    // The value when it is there and of kind T; otherwise null.
    template <class T>
    const T* Get(int32_t id) const {
        const PropertyValue* v = Find(id);
        return v ? std::get_if<T>(v) : nullptr;
    }
    bool Has(int32_t id) const { return Find(id) != nullptr; }
    bool Erase(int32_t id);
    void Clear() { entries_.clear(); }
    bool Empty() const { return entries_.empty(); }
    size_t Size() const { return entries_.size(); }
    // Sorted by identifier.
    const std::vector<Entry>& Entries() const { return entries_; }
    // Copies every value of `other` over this sheet's.
    void MergeFrom(const PropertySheet& other);

    friend bool operator==(const PropertySheet& a, const PropertySheet& b) { return a.entries_ == b.entries_; }

private:
    PropertyValue* FindSlot(int32_t id);
    void Insert(int32_t id, PropertyValue value);
    std::vector<Entry> entries_;
};

// A set of keyword names held as identifiers, sorted.
class KeywordSet {
public:
    bool Enable(int32_t id);   // true when it changed
    bool Disable(int32_t id);  // true when it changed
    bool IsEnabled(int32_t id) const;
    void Clear() { ids_.clear(); }
    bool Empty() const { return ids_.empty(); }
    const std::vector<int32_t>& Ids() const { return ids_; }
    // The names, sorted by name.
    std::vector<std::string> Names() const;
    friend bool operator==(const KeywordSet&, const KeywordSet&) = default;

private:
    std::vector<int32_t> ids_;
};

}  // namespace Engine
