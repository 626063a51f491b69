#pragma once
// Carries a sort offset set in the scene (shown in the editor under the heading
// kOrderOffsetHeading) for the game logic to read. Scene field: "OrderOffset".
#include "engine/Component.h"
#include "engine/ComponentTypeFwd.h"

class MapSorter : public Engine::Component {
public:
    static constexpr const char* kOrderOffsetHeading = "排序偏移";

    float OrderOffset = 0.0001f;

    static void DescribeType(Engine::ComponentType<MapSorter>& type);
};
