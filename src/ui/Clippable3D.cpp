#include "ui/Clippable3D.h"

#include "engine/ComponentRegistry.h"
#include "engine/render/Camera.h"

using namespace Engine;
using namespace Engine::UI;

Ref<SceneObject> Clippable3D::GetSceneObject() { return Component::GetSceneObject(); }

Ref<RectTransform> Clippable3D::GetRectTransform() {
    if (_rectTransform.IsNone()) _rectTransform = Owner().Get<RectTransform>();
    return _rectTransform;
}

void Clippable3D::OnEnable() {
    UIBehaviour::OnEnable();
    UpdateClipParent();
}

void Clippable3D::OnDisable() {
    UIBehaviour::OnDisable();
    UpdateClipParent();
}

void Clippable3D::OnParentChanged() {
    UIBehaviour::OnParentChanged();
    _canvas = {};
    if (IsActive()) canvas();
    UpdateClipParent();
}

void Clippable3D::OnCanvasHierarchyChanged() {
    _canvas = {};
    const bool wasActive = IsActive();
    UpdateClipParent();
    if (wasActive) canvas();
}

Ref<Canvas> Clippable3D::canvas() {
    if (!_canvas) _canvas = Canvas::FindNearest(Owner());
    return _canvas;
}

void Clippable3D::UpdateClipParent() {
    const Ref<RectangularMask> newMask = IsActive() ? RectangularMask::GetRectMaskForClippable(*this) : Ref<RectangularMask>();
    if (_parentMask && (newMask != _parentMask || !newMask->IsActive())) {
        _parentMask->RemoveClippable(this);
        SetClipRectValue(Vector4());
    }
    if (newMask && newMask->IsActive()) newMask->AddClippable(this);
    _parentMask = newMask;
}

void Clippable3D::SetClipRect(const Rect& value, bool validRect) {
    auto c = validRect ? canvas() : Ref<Canvas>();
    auto camera = c ? c->RootCanvas()->RenderCamera() : Ref<Camera>();
    if (!camera) return SetClipRectValue(Vector4());
    const auto& canvasTransform = c->Owner().GetTransform();
    const Vector3 lo = camera->WorldToScreenPoint(canvasTransform.TransformPoint({value.XMin(), value.YMin(), 0}));
    const Vector3 hi = camera->WorldToScreenPoint(canvasTransform.TransformPoint({value.XMax(), value.YMax(), 0}));
    SetClipRectValue(Vector4(lo.x, lo.y, hi.x, hi.y));
}

void Clippable3D::SetClipRectValue(Vector4 value) {
    static const int32_t clipRectId = ShaderIds::Get("_ClipRect");
    auto renderer = Owner().Get<Renderer>();
    if (!renderer) return;
    if (auto material = renderer->GetMaterial()) material->SetVector(clipRectId, value);
}

KOVRA_REGISTER_COMPONENT(Clippable3D, "Clippable3D")
