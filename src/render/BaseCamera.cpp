/*
 * Keeps the process-wide camera list in step with the pipeline's own overlay list. Adding a new
 * camera or removing one edits the cache and the list first and then calls ResetCamera, which
 * rebuilds the base camera's overlays from them. The cache, keyed by camera id, supplies both the
 * order numbers for sorting and the per-camera data for the rebuild, so a camera is cached before
 * it is sorted.
 */
#include "render/BaseCamera.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/SceneObject.h"

namespace Core {

using namespace Engine;

Ref<PipelineCameraData> BaseCamera::MainData() {
    if (_mainData) return _mainData;
    return GetCameraData();
}

Ref<PipelineCameraData> BaseCamera::GetCameraData() {
    auto main = Camera::Main();
    return main ? main->Owner().Get<PipelineCameraData>() : Ref<PipelineCameraData>();
}

// The pointer leads into the map: it survives later inserts but not the erasing of its entry in
// RemoveOverlay.
const BaseCamera::CameraInfo* BaseCamera::CachedInfo(const Ref<Camera>& camera) {
    if (camera.IsNone()) return nullptr;
    auto it = _cameraCache.find(camera->Id());
    return it == _cameraCache.end() ? nullptr : &it->second;
}

void BaseCamera::CacheCamera(const Ref<Camera>& camera, int32_t order) {
    auto data = camera->Owner().Get<PipelineCameraData>();
    _cameraCache[camera->Id()] = CameraInfo{order, data};
    if (camera->Owner().CompareTag("MainCamera")) {
        _mainData = data;
        mainCamera = camera;
    }
}

// A camera without a cache entry sorts to the front. Orders 2 and 5 give -1, orders 5 and 2 give
// 1.
int BaseCamera::Compare(const Ref<Camera>& a, const Ref<Camera>& b) {
    const CameraInfo* ia = CachedInfo(a);
    if (!ia) return -1;
    const CameraInfo* ib = CachedInfo(b);
    if (!ib) return 1;
    return ia->index > ib->index ? 1 : -1;
}

void BaseCamera::AddOverlay(const Ref<Camera>& camera, int32_t order) {
    if (camera.IsNone()) return;
    CacheCamera(camera, order);
    if (std::find(cameraStack.begin(), cameraStack.end(), camera) != cameraStack.end()) return;
    // With orders 2 and 5 listed, adding 7 starts as 7, 2, 5; the sort swaps it past 2 and then
    // past 5, giving 2, 5, 7.
    cameraStack.insert(cameraStack.begin(), camera);
    // Insertion sort: it stays in bounds and ends although the comparison never says "equal".
    for (size_t i = 1; i < cameraStack.size(); ++i)
        for (size_t j = i; j > 0 && Compare(cameraStack[j - 1], cameraStack[j]) > 0; --j)
            std::swap(cameraStack[j - 1], cameraStack[j]);
    ResetCamera();
}

void BaseCamera::RemoveOverlay(const Ref<Camera>& camera) {
    if (!camera.IsNone()) _cameraCache.erase(camera->Id());
    if (auto it = std::find(cameraStack.begin(), cameraStack.end(), camera); it != cameraStack.end()) cameraStack.erase(it);
    if (!camera.IsNone() && mainCamera == camera) {
        _mainData = {};
        mainCamera = {};
    }
    ResetCamera();
}

void BaseCamera::ResetCamera() {
    if (cameraStack.empty()) return;
    const CameraInfo* first = CachedInfo(cameraStack.front());
    // Without data for the front camera there is no list to fill, so the pipeline keeps what it
    // last had.
    if (!first || !first->data) return;
    first->data->SetRenderType(CameraRenderType::Base);
    auto* stack = first->data->CameraStack();
    if (!stack) return;
    stack->clear();
    for (size_t i = 1; i < cameraStack.size(); ++i) {
        const CameraInfo* info = CachedInfo(cameraStack[i]);
        if (!info || !info->data) continue;
        info->data->SetRenderType(CameraRenderType::Overlay);
        stack->push_back(cameraStack[i]);
    }
}

void BaseCamera::OnWake() {
    uiCamera = Owner().Get<Camera>();
    uiData = Owner().Get<PipelineCameraData>();
}

void BaseCamera::OnDestroy() {
    cameraStack.clear();
    uiCamera = {};
}

}  // namespace Core

KOVRA_REGISTER_COMPONENT(Core::BaseCamera, "BaseCamera")
