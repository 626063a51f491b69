/*
 * Loads a two-object scene from JSON and checks that a field missing from the scene keeps its
 * component's default while a given field replaces it.
 */
#include "ui/MapSorter.h"

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "support/EngineTest.h"
#include "support/SceneJson.h"

namespace {

using namespace Engine;
using Kovra::Testing::InstantiateJson;

using MapSorterTest = Kovra::Testing::EngineTest;

TEST_F(MapSorterTest, TheSortOffsetDefaultsToATenThousandth) {
    auto root = InstantiateJson(runtime(), R"({"objects": [{"name": "A", "components": [{"type": "MapSorter"}]},
        {"name": "B", "components": [{"type": "MapSorter", "fields": {"OrderOffset": 0.5}}]}]})");
    // The returned root is A, which lists no fields.
    EXPECT_FLOAT_EQ(root->Get<MapSorter>()->OrderOffset, 0.0001f);
    EXPECT_FLOAT_EQ(runtime().Find("B")->Get<MapSorter>()->OrderOffset, 0.5f);
}

}  // namespace
