#pragma once
// Registers its object's camera with the camera stack while enabled, with its
// order number, and passes `shotInUI` on to the camera's per-camera data.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/pipeline/PipelineCameraData.h"
#include "engine/render/Camera.h"

namespace Engine {
template <class T>
class ComponentType;
}  // namespace Engine

namespace Core {

class OverlayCamera : public Engine::Component {
public:
    int32_t order = 0;
    bool shotInUI = false;

    static void DescribeType(Engine::ComponentType<OverlayCamera>& type);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<Engine::PipelineCameraData> data;
};

}  // namespace Core
