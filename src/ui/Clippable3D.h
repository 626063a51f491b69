#pragma once
// Lets a 3D renderer inside a UI hierarchy (a mesh, a particle effect) be clipped
// by the nearest enclosing rectangular mask: while active and enabled it is one of
// the mask's clippables, and it gives the mask's rectangle, in screen pixels of
// the root canvas's camera, to its renderer's own material instance as
// "_ClipRect" (x1, y1, x2, y2). Without a valid rectangle, a canvas or a camera
// (an overlay root canvas) "_ClipRect" is (0, 0, 0, 0); so it is when it leaves its mask.
#include "engine/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IClippable.h"
#include "engine/ui/RectangularMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

class Clippable3D : public Engine::UI::UIBehaviour, public Engine::UI::IClippable {
public:
    Engine::Ref<Engine::SceneObject> GetSceneObject() override;
    void RecalculateClipping() override { UpdateClipParent(); }
    Engine::Ref<Engine::UI::RectTransform> GetRectTransform() override;
    void Cull(const Engine::Rect&, bool) override {}
    void SetClipRect(const Engine::Rect& value, bool validRect) override;
    void SetClipSoftness(Engine::Vector2) override {}

    const Engine::Ref<Engine::UI::RectangularMask>& ParentMask() const { return _parentMask; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void OnCanvasHierarchyChanged() override;

private:
    Engine::Ref<Engine::UI::Canvas> canvas();
    void UpdateClipParent();
    void SetClipRectValue(Engine::Vector4 value);

    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
    Engine::Ref<Engine::UI::RectangularMask> _parentMask;
    Engine::Ref<Engine::UI::Canvas> _canvas;
};
