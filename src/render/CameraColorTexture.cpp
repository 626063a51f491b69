/*
 * Turns a component's enabled state into one counted request on a camera's data. Init looks up the
 * data and adds the request, and OnDisable removes it through the same stored reference. OnUpdate
 * calls Init for as long as _isInit is unset.
 */
#include "render/CameraColorTexture.h"

#include "engine/ComponentRegistry.h"
#include "engine/SceneObject.h"

namespace Core {

using namespace Engine;

void CameraColorTexture::DescribeType(ComponentType<CameraColorTexture>& t) {
    t.Field("type", &CameraColorTexture::type).Field("bindCamera", &CameraColorTexture::bindCamera);
}

TextureRequestCounts& CameraColorTexture::Cache() {
    static TextureRequestCounts cache(&PipelineCameraData::showColorTextrue);
    return cache;
}

void CameraColorTexture::OnUpdate() {
    if (!_isInit) Init();
}

void CameraColorTexture::OnDisable() {
    Cache().Remove(_cameraData);
    _isInit = false;
}

void CameraColorTexture::UpdateData(CameraEnum cameraType, const Ref<Camera>& cam) {
    // This must come before Init overwrites _cameraData, or the old camera would keep the count.
    if (_isInit) Cache().Remove(_cameraData);
    type = cameraType;
    bindCamera = cam;
    Init();
}

void CameraColorTexture::Init() {
    _cameraData = GetCameraData();
    if (!_cameraData) return;
    Cache().Add(_cameraData);
    _isInit = true;
}

Ref<PipelineCameraData> CameraColorTexture::GetCameraData() const {
    const char* tag = nullptr;
    switch (type) {
        case CameraEnum::Other: return bindCamera ? bindCamera->Owner().Get<PipelineCameraData>() : Ref<PipelineCameraData>();
        case CameraEnum::Scene: tag = "MainCamera"; break;
        case CameraEnum::UI: tag = "UICamera"; break;
        default: return {};
    }
    // The first camera with the tag decides: if it has no PipelineCameraData the result is empty,
    // and no later camera is tried.
    for (Camera* c : Camera::AllEnabled())
        if (c->Owner().CompareTag(tag)) return c->Owner().Get<PipelineCameraData>();
    return {};
}

}  // namespace Core

KOVRA_REGISTER_COMPONENT(Core::CameraColorTexture, "CameraColorTexture")
