#include "ui/MapSorter.h"

#include "engine/ComponentRegistry.h"

void MapSorter::DescribeType(Engine::ComponentType<MapSorter>& type) {
    type.Field("OrderOffset", &MapSorter::OrderOffset);
}

KOVRA_REGISTER_COMPONENT(MapSorter, "MapSorter")
