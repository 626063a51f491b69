/*
 * Holds one counted depth-texture request on the main camera's data, added by Init, which OnUpdate
 * repeats until data is found, and dropped by OnDisable.
 */
#include "render/CameraDepthTexture.h"

#include "engine/ComponentRegistry.h"
#include "render/BaseCamera.h"

namespace Core {

using namespace Engine;

TextureRequestCounts& CameraDepthTexture::Cache() {
    static TextureRequestCounts cache(&PipelineCameraData::showDepthTextrue);
    return cache;
}

void CameraDepthTexture::OnUpdate() {
    if (!_isInit) Init();
}

void CameraDepthTexture::OnDisable() {
    // Uses the reference stored by Init, because MainData may name another camera by now.
    Cache().Remove(_cameraData);
    _isInit = false;
}

void CameraDepthTexture::Init() {
    _cameraData = BaseCamera::MainData();
    if (!_cameraData) return;
    Cache().Add(_cameraData);
    _isInit = true;
}

}  // namespace Core

KOVRA_REGISTER_COMPONENT(Core::CameraDepthTexture, "CameraDepthTexture")
