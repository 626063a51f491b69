#pragma once
// The registry's description of a component type (ComponentRegistry.h), for
// headers that only declare a type's DescribeType.
namespace Engine {

template <class T>
class ComponentType;

}  // namespace Engine
