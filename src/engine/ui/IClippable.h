#pragma once
// Something a rectangular mask clips: it registers with the nearest mask above it
// (RectangularMask::GetRectMaskForClippable) and gets the mask's rectangle every
// frame. A clippable leaves its mask before it is destroyed (at the latest in
// its OnDisable), since masks hold plain pointers to their clippables.
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Vector.h"
#include "engine/render/Rect.h"

namespace Engine::UI {

class RectTransform;

class IClippable {
public:
    virtual ~IClippable() = default;
    virtual Ref<SceneObject> GetSceneObject() = 0;
    // Finds its mask again (masks call this when they are enabled or disabled).
    virtual void RecalculateClipping() = 0;
    virtual Ref<RectTransform> GetRectTransform() = 0;
    virtual void Cull(const Rect& clipRect, bool validRect) = 0;
    // The mask's rectangle in the local space of the mask's canvas; validRect is
    // false when the mask has no canvas or an empty rectangle.
    virtual void SetClipRect(const Rect& value, bool validRect) = 0;
    virtual void SetClipSoftness(Vector2 clipSoftness) = 0;
};

}  // namespace Engine::UI
