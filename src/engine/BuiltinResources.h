#pragma once
// Static facade over the current runtime's built-in resources.
#include <memory>
#include <string_view>

#include "engine/BuiltinStore.h"
#include "engine/Runtime.h"

namespace Engine {

class BuiltinResources {
public:
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return Runtime::Current().Builtin().Load<T>(path);
    }
};

}  // namespace Engine
