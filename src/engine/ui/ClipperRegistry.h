#pragma once
// The active rectangular masks of a runtime. In frame phase 5, after the late
// updates and before visibility groups and rendering (order kUiClippingOrder),
// each mask, in the order masks were enabled, hands its rectangle to its clippables.
#include <vector>

#include "engine/RuntimeService.h"
#include "engine/render/GraphicsService.h"

namespace Engine::UI {

class RectMask2D;

class ClipperRegistry : public RuntimeService {
public:
    using RuntimeService::RuntimeService;
    static ClipperRegistry& Of(Runtime& runtime);

    int Order() const override { return kUiClippingOrder; }
    unsigned Phases() const override { return kRenderPhase; }
    void OnRender() override;

    void Register(RectMask2D* mask);
    void Unregister(RectMask2D* mask);
    const std::vector<RectMask2D*>& Masks() const { return masks_; }

private:
    std::vector<RectMask2D*> masks_;
};

}  // namespace Engine::UI
