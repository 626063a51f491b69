#pragma once
// Process-wide identifiers of shader property names, keyword names and sample
// names: the same name gives the same identifier for the life of the process.
// Identifiers start at 1 and are never reset; 0 means "no name".
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class ShaderIds {
public:
    static int32_t Get(std::string_view name);
    // The interned name; empty for 0 or an unknown identifier.
    static const std::string& Name(int32_t id);
};

}  // namespace Engine
