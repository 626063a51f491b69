/*
 * Finds the canvases that govern an object by walking up its ancestors, and tells the UI
 * behaviours below when a canvas switches on or off. An object may carry several canvases; the
 * first active one counts.
 */
#include "engine/ui/Canvas.h"

namespace Engine::UI {

namespace {

Ref<Canvas> ActiveCanvasOn(const SceneObject& object) {
    for (auto& canvas : object.GetAll<Canvas>())
        if (canvas->IsActive()) return canvas;
    return {};
}

}  // namespace

Ref<Canvas> Canvas::RootCanvas() const {
    // The search starts from this canvas even if it is inactive. Every active canvas met on the
    // way up replaces the last, so the topmost wins.
    auto root = const_cast<Canvas*>(this)->Self<Canvas>();
    for (auto parent = Owner().Parent(); parent; parent = parent->Parent())
        if (parent->ActiveInHierarchy())
            if (auto canvas = ActiveCanvasOn(*parent)) root = canvas;
    return root;
}

bool Canvas::IsRootCanvas() const { return RootCanvas().Get() == this; }

Ref<Camera> Canvas::RenderCamera() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return {};
    return worldCamera;
}

Ref<Canvas> Canvas::FindNearest(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent().Get())
        if (o->ActiveInHierarchy())
            if (auto canvas = ActiveCanvasOn(*o)) return canvas;
    return {};
}

void Canvas::OnEnable() {
    // The base call updates IsActive first, so behaviours that search for their canvas when
    // notified find this one; in OnDisable the same order makes them pass over it.
    UIBehaviour::OnEnable();
    NotifyBehavioursBelow();
}

void Canvas::OnDisable() {
    UIBehaviour::OnDisable();
    NotifyBehavioursBelow();
}

void Canvas::NotifyBehavioursBelow() {
    for (auto& behaviour : Owner().GetAllInChildren<UIBehaviour>(false))
        if (behaviour.Get() != this) behaviour->NotifyCanvasHierarchyChanged();
}

void Canvas::DescribeType(ComponentType<Canvas>& type) {
    type.Field("renderMode", &Canvas::renderMode).Field("worldCamera", &Canvas::worldCamera);
}

}  // namespace Engine::UI

KOVRA_REGISTER_COMPONENT(Engine::UI::Canvas, "Canvas")
