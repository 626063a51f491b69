#pragma once
// The active rectangular masks of a runtime. In frame phase 5, after the late
// updates and before visibility groups and rendering (order kUiClippingOrder),
// each mask, in the order masks were enabled, hands its rectangle to its clippables.
#include <vector>

#include "engine/RuntimeService.h"
#include "engine/render/GraphicsService.h"

namespace Engine::UI {

class RectangularMask;

class ClipperRegistry : public RuntimeService {
public:
    using RuntimeService::RuntimeService;
    static ClipperRegistry& Of(Runtime& runtime);

    int Order() const override { return kUiClippingOrder; }
    unsigned Phases() const override { return kRenderPhase; }
    void OnRender() override;

    void Register(RectangularMask* mask);
    void Unregister(RectangularMask* mask);
    const std::vector<RectangularMask*>& Masks() const { return masks_; }

private:
    std::vector<RectangularMask*> masks_;
};

}  // namespace Engine::UI
