/*
 * Runs the registered masks' clipping in the render phase. The list holds plain pointers, so a
 * mask must unregister before it is destroyed.
 */
#include "engine/ui/ClipperRegistry.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/ui/RectangularMask.h"

namespace Engine::UI {

ClipperRegistry& ClipperRegistry::Of(Runtime& runtime) { return runtime.Service<ClipperRegistry>(); }

void ClipperRegistry::Register(RectangularMask* mask) {
    if (std::find(masks_.begin(), masks_.end(), mask) == masks_.end()) masks_.push_back(mask);
}

void ClipperRegistry::Unregister(RectangularMask* mask) { std::erase(masks_, mask); }

void ClipperRegistry::OnRender() {
    // A clippable may enable or disable masks while it is handed its rectangle.
    const auto masks = masks_;
    // The live list is checked again before each call: a mask removed during the pass is not
    // dereferenced, and one added waits for the next pass.
    for (RectangularMask* mask : masks)
        if (std::find(masks_.begin(), masks_.end(), mask) != masks_.end())
            GetRuntime().Guarded([&] { mask->PerformClipping(); }, mask);
}

}  // namespace Engine::UI
