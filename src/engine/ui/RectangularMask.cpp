/*
 * Computes a mask's rectangle in canvas space and pushes it to the registered clippables, while
 * ClipperRegistry decides when. Enabling and disabling make clippables search again through
 * GetRectMaskForClippable, which relies on IsActive being up to date. Clippables are plain
 * pointers, so each must be removed before it is destroyed.
 */
#include "engine/ui/RectangularMask.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ClipperRegistry.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void RectangularMask::AddClippable(IClippable* clippable) {
    if (!clippable) return;
    if (std::find(clipTargets_.begin(), clipTargets_.end(), clippable) == clipTargets_.end())
        clipTargets_.push_back(clippable);
}

void RectangularMask::RemoveClippable(IClippable* clippable) { std::erase(clipTargets_, clippable); }

bool RectangularMask::TryGetCanvasRect(Rect& out) const {
    auto canvas = Canvas::FindNearest(Owner());
    auto rectTransform = Owner().Get<RectTransform>();
    if (!canvas || !rectTransform) return false;
    const auto& canvasTransform = canvas->Owner().GetTransform();
    Vector3 lo, hi;
    bool first = true;
    // The result is the axis-aligned box around the four corners, so a 100 by 100 mask turned 45
    // degrees against its canvas yields a box about 141 wide. The first corner seeds both bounds;
    // starting from zero would always pull the canvas origin into the box.
    for (const Vector3& corner : rectTransform->GetWorldCorners()) {
        const Vector3 local = canvasTransform.InverseTransformPoint(corner);
        lo = first ? local : Vector3::Min(lo, local);
        hi = first ? local : Vector3::Max(hi, local);
        first = false;
    }
    out = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    return true;
}

void RectangularMask::PerformClipping() {
    Rect rect;
    // An empty rectangle still makes TryGetCanvasRect return true, so the size is tested here.
    // Clippables are called even when the result is invalid, so they can drop an old clip.
    const bool valid = TryGetCanvasRect(rect) && rect.width > 0 && rect.height > 0;
    const Vector2 soft(static_cast<float>(softness.x), static_cast<float>(softness.y));
    // Callbacks may add or remove clippables, so the loop walks a copy and skips those no longer
    // registered.
    const auto targets = clipTargets_;
    for (IClippable* clippable : targets) {
        if (std::find(clipTargets_.begin(), clipTargets_.end(), clippable) == clipTargets_.end()) continue;
        clippable->Cull(rect, valid);
        clippable->SetClipSoftness(soft);
        clippable->SetClipRect(rect, valid);
    }
}

Ref<RectangularMask> RectangularMask::GetRectMaskForClippable(IClippable& clippable) {
    auto object = clippable.GetSceneObject();
    if (!object) return {};
    for (auto o = object->Parent(); o; o = o->Parent()) {
        if (!o->ActiveInHierarchy()) continue;
        for (auto& mask : o->GetAll<RectangularMask>())
            if (mask->IsActive()) return mask;
    }
    return {};
}

void RectangularMask::OnEnable() {
    UIBehaviour::OnEnable();
    ClipperRegistry::Of(Owner().GetRuntime()).Register(this);
    NotifyClippablesBelow();
}

void RectangularMask::OnDisable() {
    // Must come before the recalculation: it makes IsActive false, so clippables searching for a
    // mask pass over this one.
    UIBehaviour::OnDisable();
    if (auto* registry = Owner().GetRuntime().TryService<ClipperRegistry>()) registry->Unregister(this);
    // Registered clippables leave (and find another mask, if any) when they recalculate.
    const auto targets = clipTargets_;
    for (IClippable* clippable : targets)
        if (std::find(clipTargets_.begin(), clipTargets_.end(), clippable) != clipTargets_.end())
            clippable->RecalculateClipping();
    // Drops clippables that did not remove themselves, so a disabled mask keeps no pointers to
    // them.
    clipTargets_.clear();
    NotifyClippablesBelow();
}

void RectangularMask::NotifyClippablesBelow() {
    for (auto& component : Owner().GetAllInChildren<Component>(false))
        if (auto* clippable = dynamic_cast<IClippable*>(component.Get())) clippable->RecalculateClipping();
}

}  // namespace Engine::UI

KOVRA_REGISTER_COMPONENT(Engine::UI::RectangularMask, "RectangularMask")
