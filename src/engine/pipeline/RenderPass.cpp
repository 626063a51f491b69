/*
 * Derives a pass's short class name from its dynamic type and caches it.
 */
#include "engine/pipeline/RenderPass.h"

#include <typeinfo>

#include "engine/Errors.h"

namespace Engine {

const std::string& RenderPass::TypeName() const {
    if (typeName_.empty()) {
        // A call from a base constructor would cache the base's name for good.
        std::string full = DemangledName(typeid(*this));
        const auto at = full.rfind("::");
        typeName_ = at == std::string::npos ? full : full.substr(at + 2);
    }
    return typeName_;
}

}  // namespace Engine
