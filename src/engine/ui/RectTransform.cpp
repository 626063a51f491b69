/*
 * Derives the element's local rectangle from size and pivot, and its world corners by passing that
 * rectangle through the object's transform at z = 0.
 */
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

Rect RectTransform::GetRect() const {
    // A 100 by 100 size with pivot (0.5, 0.5) gives a minimum corner of (-50, -50); pivot (0, 0)
    // puts that corner at the origin.
    return Rect(-pivot_.x * sizeDelta_.x, -pivot_.y * sizeDelta_.y, sizeDelta_.x, sizeDelta_.y);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = GetRect();
    const auto& t = Owner().GetTransform();
    return {t.TransformPoint({r.XMin(), r.YMin(), 0}), t.TransformPoint({r.XMin(), r.YMax(), 0}),
            t.TransformPoint({r.XMax(), r.YMax(), 0}), t.TransformPoint({r.XMax(), r.YMin(), 0})};
}

void RectTransform::DescribeType(ComponentType<RectTransform>& type) {
    type.Field("sizeDelta", &RectTransform::sizeDelta_).Field("pivot", &RectTransform::pivot_);
}

}  // namespace Engine::UI

KOVRA_REGISTER_COMPONENT(Engine::UI::RectTransform, "RectTransform")
