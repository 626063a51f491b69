#pragma once
// Projected shadows: shadow casters drawn again with a shadow material that
// flattens them onto a plane. It makes the material (hidden and never saved) from
// `shadowShader` and one pass, shown in the render-feature registry with its own
// object's layer while enabled:
//   Feature:      a render-objects pass drawing every renderer on `layerMask` with
//                 the material (opaque queues only, or all queues for transparent);
//   CommonBuffer: a command-buffer pass replaying one buffer that the game logic
//                 fills with AddShadow (flushes re-record it in reverse list order).
// The plane's height follows `FollowTargetTrans` every frame when it is set.
// In play mode material and pass are made at the first enabling and reused. While
// editing they are made anew at every enabling; the earlier material is destroyed
// at once and the earlier buffer released first, and the new buffer is recorded
// from the list, so nothing leaks and the recorded shadows stay.
// The enabling, disabling and destruction steps are public for the game logic.
// Operations that need the material or the buffer do nothing before they exist.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/ComponentTypeFwd.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Vector.h"
#include "engine/pipeline/RenderObjectsPass.h"
#include "engine/pipeline/RenderPass.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace Package::SceneEffect {

class PlanarShadow : public Engine::Component {
public:
    enum class ShadowEnum : int32_t { Feature = 0, CommonBuffer = 1 };

    PlanarShadow() { _list.reserve(40); }

    ShadowEnum type = ShadowEnum::Feature;
    Engine::Ref<Engine::Shader> shadowShader;
    Engine::RenderQueueType renderQueueType = Engine::RenderQueueType::Transparent;
    Engine::RenderPassEvent renderPassEvent = Engine::RenderPassEvent::AfterRenderingTransparents;
    int32_t layerMask = 0;
    Engine::Color shadowCol{0, 0, 0, 1};
    int32_t OffsetFactor = -1;
    bool isWorldPos = true;
    // x, y, z: the plane; w: its height.
    Engine::Vector4 ShadowPlane{0, 1, 0, 0};
    Engine::Ref<Engine::SceneObject> FollowTargetTrans;
    Engine::Vector3 ShadowOffset;
    Engine::Vector3 ShadowProjDir{0.4f, -0.5f, -0.7f};

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Records the renderers of the object and its descendants (inactive ones when asked),
    // in hierarchy order, up to the first one outside `layerMask`.
    void AddShadow(const Engine::Ref<Engine::SceneObject>& obj, bool includeInactive);
    void RemoveShadow(const Engine::Ref<Engine::SceneObject>& obj, bool includeInactive);
    // Re-records the buffer from the list, last first; destroyed renderers leave the list.
    void FlushShadow();
    void SetShadowHeight(float height);
    void SetShadowAlpha(float alpha);

    const Engine::Ref<Engine::Material>& ShadowMaterial() const { return _overrideMaterial; }
    const std::shared_ptr<Engine::RenderPass>& Pass() const { return _pass; }
    const Engine::Ref<Engine::CommandBuffer>& Buffer() const { return _cmd; }
    const std::vector<Engine::Ref<Engine::Renderer>>& ShadowRenderers() const { return _list; }

    static void DescribeType(Engine::ComponentType<PlanarShadow>& type);

protected:
    void OnUpdate() override;

private:
    void ReleaseEditModeObjects();
    void WriteMaterialValues();
    void Record(const Engine::Ref<Engine::Renderer>& renderer);

    Engine::Ref<Engine::Material> _overrideMaterial;
    std::shared_ptr<Engine::RenderPass> _pass;
    Engine::Ref<Engine::CommandBuffer> _cmd;
    std::vector<Engine::Ref<Engine::Renderer>> _list;
};

std::string_view EnumName(PlanarShadow::ShadowEnum type);

}  // namespace Package::SceneEffect
