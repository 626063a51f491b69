#include "ui/MapSorter.h"

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "support/EngineTest.h"

namespace {

using namespace Engine;

class MapSorterTest : public Kovra::Testing::EngineTest {
protected:
    Ref<SceneObject> Build(const char* json) {
        auto templ = std::make_shared<SceneAsset>("Data", Json::parse(json));
        return runtime().Instantiate(*templ);
    }
};

TEST_F(MapSorterTest, TheSortOffsetDefaultsToATenThousandth) {
    auto root = Build(R"({"objects": [{"name": "A", "components": [{"type": "MapSorter"}]},
        {"name": "B", "components": [{"type": "MapSorter", "fields": {"OrderOffset": 0.5}}]}]})");
    EXPECT_FLOAT_EQ(root->Get<MapSorter>()->OrderOffset, 0.0001f);
    EXPECT_FLOAT_EQ(runtime().Find("B")->Get<MapSorter>()->OrderOffset, 0.5f);
}

}  // namespace
