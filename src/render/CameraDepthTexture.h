#pragma once
// Asks for the main scene camera's depth texture while enabled (the camera
// stack's MainData: the registered "MainCamera", else the engine's current main
// camera). Requests are counted per camera data in a process-wide map of its own,
// apart from the colour requests; the camera's showDepthTextrue holds while one
// exists. A component whose camera is not there yet tries again every frame.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/pipeline/PipelineCameraData.h"
#include "render/TextureRequestCounts.h"

namespace Core {

class CameraDepthTexture : public Engine::Component {
public:
    bool IsHolding() const { return _isInit; }
    static const TextureRequestCounts& Requests() { return Cache(); }

protected:
    void OnEnable() override { Init(); }
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Init();
    static TextureRequestCounts& Cache();

    Engine::Ref<Engine::PipelineCameraData> _cameraData;
    bool _isInit = false;
};

}  // namespace Core
