#pragma once
// Asks for a camera's opaque colour texture while enabled: the first enabled
// camera tagged "MainCamera" (Scene), or "UICamera" (UI), or `bindCamera` (Other).
// Requests are counted per camera data in a process-wide map; the camera's
// showColorTextrue holds while one exists. A component whose camera is not there
// yet tries again every frame.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/pipeline/PipelineCameraData.h"
#include "engine/render/Camera.h"
#include "render/TextureRequestCounts.h"

namespace Engine {
template <class T>
class ComponentType;
}  // namespace Engine

namespace Core {

class CameraColorTexture : public Engine::Component {
public:
    enum class CameraEnum : int32_t { Scene = 0, UI = 1, Other = 2 };

    CameraEnum type = CameraEnum::Scene;
    Engine::Ref<Engine::Camera> bindCamera;

    // Moves this component's request to the given camera; runs also while disabled.
    void UpdateData(CameraEnum cameraType, const Engine::Ref<Engine::Camera>& cam);
    bool IsHolding() const { return _isInit; }

    static const TextureRequestCounts& Requests() { return Cache(); }
    static void DescribeType(Engine::ComponentType<CameraColorTexture>& type);

protected:
    void OnEnable() override { Init(); }
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Init();
    Engine::Ref<Engine::PipelineCameraData> GetCameraData() const;
    static TextureRequestCounts& Cache();

    Engine::Ref<Engine::PipelineCameraData> _cameraData;
    bool _isInit = false;
};

}  // namespace Core
