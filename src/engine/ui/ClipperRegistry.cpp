#include "engine/ui/ClipperRegistry.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/ui/RectMask2D.h"

namespace Engine::UI {

ClipperRegistry& ClipperRegistry::Of(Runtime& runtime) { return runtime.Service<ClipperRegistry>(); }

void ClipperRegistry::Register(RectMask2D* mask) {
    if (std::find(masks_.begin(), masks_.end(), mask) == masks_.end()) masks_.push_back(mask);
}

void ClipperRegistry::Unregister(RectMask2D* mask) { std::erase(masks_, mask); }

void ClipperRegistry::OnRender() {
    // A clippable may enable or disable masks while it is handed its rectangle.
    const auto masks = masks_;
    for (RectMask2D* mask : masks)
        if (std::find(masks_.begin(), masks_.end(), mask) != masks_.end())
            GetRuntime().Guarded([&] { mask->PerformClipping(); }, mask);
}

}  // namespace Engine::UI
