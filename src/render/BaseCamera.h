#pragma once
// The camera stack. A process-wide registry of cameras with order numbers, kept
// sorted by an insertion sort whose comparison never answers "equal" (cameras of
// equal order end in no fixed order). The lowest is made the pipeline's base
// camera and every other registered camera with per-camera data is stacked on it
// as an overlay, in ascending order. Adding a camera that is already registered
// only updates its cache entry. A removed camera keeps the render type and list
// its data last had. The component publishes the UI camera (the most recently
// woken BaseCamera); destroying it empties the registered list but keeps the
// cache and leaves the pipeline's lists untouched.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/pipeline/PipelineCameraData.h"
#include "engine/render/Camera.h"

namespace Core {

class BaseCamera : public Engine::Component {
public:
    struct CameraInfo {
        int32_t index = 0;
        Engine::Ref<Engine::PipelineCameraData> data;
    };

    static inline Engine::Ref<Engine::Camera> mainCamera;
    static inline Engine::Ref<Engine::PipelineCameraData> uiData;
    static inline Engine::Ref<Engine::Camera> uiCamera;
    static inline std::vector<Engine::Ref<Engine::Camera>> cameraStack;

    // The registered main camera's data while it exists, else the engine's current main camera's.
    static Engine::Ref<Engine::PipelineCameraData> MainData();
    static void AddOverlay(const Engine::Ref<Engine::Camera>& camera, int32_t order);
    static void RemoveOverlay(const Engine::Ref<Engine::Camera>& camera);

    // The cache entry of a camera, or null.
    static const CameraInfo* CachedInfo(const Engine::Ref<Engine::Camera>& camera);

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    static void CacheCamera(const Engine::Ref<Engine::Camera>& camera, int32_t order);
    static void ResetCamera();
    static Engine::Ref<Engine::PipelineCameraData> GetCameraData();
    static int Compare(const Engine::Ref<Engine::Camera>& a, const Engine::Ref<Engine::Camera>& b);

    static inline Engine::Ref<Engine::PipelineCameraData> _mainData;
    static inline std::unordered_map<Engine::ObjectId, CameraInfo> _cameraCache;
};

}  // namespace Core
