#pragma once
// A map that enumerates in insertion order: entries live in a vector, a hash
// index finds them. Setting an existing key keeps its place; removing a key and
// adding it again puts it at the end.
//
// Pointers and iterators into the map are invalidated by any insertion or
// removal. Iteration may change values, never keys (the index would go stale).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Errors.h"

namespace Engine {

namespace OrderedMapDetail {

// Lets string-keyed maps be searched with string_view and literals without a copy.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

template <class K, class Hash>
inline constexpr bool kStringKeyed =
    std::is_same_v<K, std::string> && std::is_same_v<Hash, std::hash<std::string>>;

template <class K>
std::string DescribeKey(const K& key) {
    if constexpr (std::is_convertible_v<const K&, std::string_view>) {
        return "\"" + std::string(std::string_view(key)) + "\"";
    } else if constexpr (std::is_integral_v<K>) {
        return std::to_string(key);
    } else {
        return "given";
    }
}

}  // namespace OrderedMapDetail

template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
    static constexpr bool kStringKeyed = OrderedMapDetail::kStringKeyed<K, Hash>;
    using IndexHash = std::conditional_t<kStringKeyed, OrderedMapDetail::StringHash, Hash>;
    using IndexEqual = std::conditional_t<kStringKeyed, std::equal_to<>, std::equal_to<K>>;

public:
    using Entry = std::pair<K, V>;
    // The argument type of lookups: string_view for string keys.
    using LookupKey = std::conditional_t<kStringKeyed, std::string_view, const K&>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    size_t Count() const { return entries_.size(); }
    bool ContainsKey(LookupKey key) const { return index_.find(key) != index_.end(); }

    // Replaces the value of a present key in place, else appends.
    void Set(K key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            return;
        }
        Append(std::move(key), std::move(value));
    }

    void Add(K key, V value) {
        if (ContainsKey(key)) {
            throw DuplicateKeyError("an entry with the key " + OrderedMapDetail::DescribeKey(key) +
                                    " has already been added");
        }
        Append(std::move(key), std::move(value));
    }

    V* Find(LookupKey key) {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const V* Find(LookupKey key) const { return const_cast<OrderedMap*>(this)->Find(key); }

    V& At(LookupKey key) {
        if (V* value = Find(key)) return *value;
        throw KeyNotFoundError("the key " + OrderedMapDetail::DescribeKey(key) + " was not present in the map");
    }
    const V& At(LookupKey key) const { return const_cast<OrderedMap*>(this)->At(key); }

    bool TryGetValue(LookupKey key, V& out) const {
        const V* value = Find(key);
        if (value == nullptr) return false;
        out = *value;
        return true;
    }

    // Appends a default value when the key is absent.
    V& operator[](LookupKey key) {
        if (V* value = Find(key)) return *value;
        Append(K(key), V());
        return entries_.back().second;
    }

    bool Remove(LookupKey key) {
        const auto it = index_.find(key);
        if (it == index_.end()) return false;
        const size_t position = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
        for (size_t i = position; i < entries_.size(); ++i) index_.find(LookupKey(entries_[i].first))->second = i;
        return true;
    }

    void Clear() {
        entries_.clear();
        index_.clear();
    }

    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(entries_.size());
        for (const Entry& entry : entries_) keys.push_back(entry.first);
        return keys;
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    void Append(K key, V value) {
        entries_.emplace_back(std::move(key), std::move(value));
        try {
            index_.emplace(entries_.back().first, entries_.size() - 1);
        } catch (...) {
            entries_.pop_back();
            throw;
        }
    }

    std::vector<Entry> entries_;
    std::unordered_map<K, size_t, IndexHash, IndexEqual> index_;
};

}  // namespace Engine
