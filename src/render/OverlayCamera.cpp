/*
 * Ties a camera's place in the BaseCamera overlays to the component's enabled state; OnWake
 * fetches the data that OnEnable writes to.
 */
#include "render/OverlayCamera.h"

#include "engine/ComponentRegistry.h"
#include "engine/SceneObject.h"
#include "render/BaseCamera.h"

namespace Core {

using namespace Engine;

void OverlayCamera::DescribeType(ComponentType<OverlayCamera>& type) {
    type.Field("order", &OverlayCamera::order).Field("shotInUI", &OverlayCamera::shotInUI);
}

void OverlayCamera::OnWake() { data = Owner().Get<PipelineCameraData>(); }

void OverlayCamera::OnEnable() {
    if (data) data->ShotInUI = shotInUI;
    // Kept in a member so that OnDisable removes the same camera that was added here.
    _camera = Owner().Get<Camera>();
    BaseCamera::AddOverlay(_camera, order);
}

void OverlayCamera::OnDisable() { BaseCamera::RemoveOverlay(_camera); }

}  // namespace Core

KOVRA_REGISTER_COMPONENT(Core::OverlayCamera, "OverlayCamera")
