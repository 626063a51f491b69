#include "engine/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
namespace {

using Pairs = std::vector<std::pair<std::string, int>>;

template <class Map>
Pairs Enumerate(const Map& map) {
    Pairs pairs;
    for (const auto& [key, value] : map) pairs.emplace_back(key, value);
    return pairs;
}

TEST(OrderedMapTest, EnumeratesInInsertionOrderThroughSetRemoveAndAdd) {
    OrderedMap<std::string, int> map;
    map.Set("c", 1);
    map.Set("a", 2);
    map.Add("b", 3);
    map.Set("a", 20);  // keeps its place
    EXPECT_EQ(Enumerate(map), (Pairs{{"c", 1}, {"a", 20}, {"b", 3}}));

    EXPECT_TRUE(map.Remove("c"));
    EXPECT_FALSE(map.Remove("c"));
    map.Add("c", 4);  // goes to the end
    EXPECT_EQ(Enumerate(map), (Pairs{{"a", 20}, {"b", 3}, {"c", 4}}));
    EXPECT_EQ(map.Keys(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(map.Count(), 3u);

    // Entries after a removed one must still be found at their new positions.
    map.Remove("a");
    EXPECT_EQ(map.At("b"), 3);
    EXPECT_EQ(map.At("c"), 4);
    map.Set("c", 5);
    EXPECT_EQ(Enumerate(map), (Pairs{{"b", 3}, {"c", 5}}));

    map.Clear();
    EXPECT_EQ(map.Count(), 0u);
    EXPECT_FALSE(map.ContainsKey("b"));
    map.Add("b", 6);
    EXPECT_EQ(Enumerate(map), (Pairs{{"b", 6}}));
}

TEST(OrderedMapTest, DuplicateAddThrowsAndKeepsTheValue) {
    OrderedMap<std::string, int> map;
    map.Add("k", 1);
    EXPECT_THROW(map.Add("k", 2), DuplicateKeyError);
    EXPECT_EQ(map.At("k"), 1);
    EXPECT_EQ(map.Count(), 1u);
}

TEST(OrderedMapTest, MissingKeyLookups) {
    OrderedMap<std::string, int> map;
    map.Add("present", 1);
    const auto& constMap = map;
    EXPECT_THROW(map.At("absent"), KeyNotFoundError);
    EXPECT_THROW(constMap.At("absent"), KeyNotFoundError);
    EXPECT_EQ(map.Find("absent"), nullptr);
    int out = 7;
    EXPECT_FALSE(map.TryGetValue("absent", out));
    EXPECT_EQ(out, 7);
    EXPECT_TRUE(map.TryGetValue("present", out));
    EXPECT_EQ(out, 1);
    EXPECT_EQ(map.Count(), 1u);  // none of these inserted
}

TEST(OrderedMapTest, IndexOperatorAppendsADefaultOnlyWhenAbsent) {
    OrderedMap<std::string, int> map;
    map.Add("a", 1);
    map["b"] += 5;
    map["a"] += 10;
    EXPECT_EQ(Enumerate(map), (Pairs{{"a", 11}, {"b", 5}}));
}

TEST(OrderedMapTest, StringKeysAreFoundByViewWithoutACopy) {
    OrderedMap<std::string, int> map;
    map.Add("alpha", 1);
    const std::string text = "xalphax";
    const std::string_view view = std::string_view(text).substr(1, 5);
    EXPECT_TRUE(map.ContainsKey(view));
    ASSERT_NE(map.Find(view), nullptr);
    *map.Find(view) = 2;
    EXPECT_EQ(map.At(std::string("alpha")), 2);
}

TEST(OrderedMapTest, ValuesChangedDuringIterationAreKept) {
    OrderedMap<int, std::string> map;
    map.Add(3, "c");
    map.Add(1, "a");
    for (auto& [key, value] : map) value += std::to_string(key);
    EXPECT_EQ(map.At(3), "c3");
    EXPECT_EQ(map.At(1), "a1");
    EXPECT_EQ(map.Keys(), (std::vector<int>{3, 1}));
    EXPECT_THROW(map.At(2), KeyNotFoundError);
}

}  // namespace
}  // namespace Engine
