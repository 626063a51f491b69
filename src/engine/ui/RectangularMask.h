#pragma once
// A rectangular mask. While active it hands its rectangle, in the local space of
// its canvas, to every registered clippable once a frame (frame phase 5, before
// visibility and rendering; see ClipperRegistry). Enabling or disabling it makes
// the clippables below it find their mask again.
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Ref.h"
#include "engine/Vector.h"
#include "engine/render/Rect.h"
#include "engine/ui/IClippable.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine::UI {

class RectangularMask : public UIBehaviour {
public:
    Vector2Int softness;

    // Ignores one already registered.
    void AddClippable(IClippable* clippable);
    void RemoveClippable(IClippable* clippable);
    const std::vector<IClippable*>& Clippables() const { return clipTargets_; }

    // The rectangle in the local space of the mask's canvas; false without a canvas.
    bool TryGetCanvasRect(Rect& out) const;
    void PerformClipping();

    // The nearest active mask on the clippable's ancestors (its own object excluded), or none.
    static Ref<RectangularMask> GetRectMaskForClippable(IClippable& clippable);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void NotifyClippablesBelow();

    std::vector<IClippable*> clipTargets_;
};

}  // namespace Engine::UI
