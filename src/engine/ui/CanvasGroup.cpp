/*
 * Clamps opacity on read, since SetAlpha and the scene field store it raw; NaN needs its own test
 * because it fails both comparisons.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>

namespace Engine::UI {

float CanvasGroup::Alpha() const {
    if (std::isnan(alpha_) || alpha_ < 0.0f) return 0.0f;
    return alpha_ > 1.0f ? 1.0f : alpha_;
}

void CanvasGroup::DescribeType(ComponentType<CanvasGroup>& type) { type.Field("alpha", &CanvasGroup::alpha_); }

}  // namespace Engine::UI

KOVRA_REGISTER_COMPONENT(Engine::UI::CanvasGroup, "CanvasGroup")
