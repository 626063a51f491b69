/*
 * Registers each group with the current graphics service for its lifetime and turns frustum tests
 * into change events. Evaluate and ForceState both go through SetState, which compares against the
 * stored flag, so a callback fires on a transition and not on every test.
 */
#include "engine/render/VisibilityGroup.h"

#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/GraphicsService.h"

namespace Engine {

VisibilityGroup::VisibilityGroup() {
    GraphicsService::Current().RegisterGroup(this);
    attached_ = true;
}

VisibilityGroup::~VisibilityGroup() { Dispose(); }

void VisibilityGroup::Dispose() {
    if (disposed_) return;
    // Set before unregistering, so the destructor after an explicit Dispose does nothing, and an
    // Evaluate loop whose callback disposes the group stops.
    disposed_ = true;
    if (attached_)
        if (auto* graphics = GraphicsService::TryCurrent()) graphics->UnregisterGroup(this);
    attached_ = false;
}

void VisibilityGroup::SetBoundingSpheres(std::span<const BoundingSphere> spheres) {
    spheres_.assign(spheres.begin(), spheres.end());
    // Flags already present keep their value by index; growing from 2 spheres to 3 makes just the
    // third start visible.
    visible_.resize(spheres_.size(), true);
}

void VisibilityGroup::SetBoundingSphereCount(int32_t count) {
    count_ = count < 0 ? 0 : count;
    // The count may exceed the spheres: with 3 spheres and a count of 5, ForceState accepts
    // indices 3 and 4, while Evaluate tests the first 3.
    if (static_cast<size_t>(count_) > visible_.size()) visible_.resize(static_cast<size_t>(count_), true);
}

bool VisibilityGroup::IsVisible(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < visible_.size() && visible_[static_cast<size_t>(index)];
}

void VisibilityGroup::SetState(int32_t index, bool visible) {
    const bool was = visible_[static_cast<size_t>(index)];
    if (was == visible) return;
    // Stored before the callback runs, so IsVisible called from inside it already gives the new
    // state.
    visible_[static_cast<size_t>(index)] = visible;
    if (onStateChanged) onStateChanged({index, visible, was});
}

void VisibilityGroup::ForceState(int32_t index, bool visible) {
    if (index < 0 || static_cast<size_t>(index) >= visible_.size()) return;
    SetState(index, visible);
}

void VisibilityGroup::Evaluate() {
    if (disposed_ || !targetCamera) return;
    const auto planes = Frustum::PlanesOf(targetCamera->ProjectionMatrix() * targetCamera->WorldToCameraMatrix());
    const int32_t n = std::min<int32_t>(count_, static_cast<int32_t>(spheres_.size()));
    for (int32_t i = 0; i < n && !disposed_; ++i) SetState(i, Frustum::Intersects(planes, spheres_[static_cast<size_t>(i)]));
}

}  // namespace Engine
