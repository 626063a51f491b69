#pragma once
// Redraws the renderers under its scene object with one material through a
// CommandBufferPass shown with the layer of its own object. The pass and its one
// buffer are built at the first enable that has a material and renderers: one draw
// per shared material of each renderer active in the hierarchy (the object's own,
// then its descendants'), every pass of the material, while the component's own
// object layer is in `layerMask` (it is one layer for all, so all or none). With
// `hideRender` the drawn renderers are switched off; disabling switches them back
// on, and only a rebuild (ReInit) switches them off again.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "render/CommandBufferPass.h"

namespace Engine {
template <class T>
class ComponentType;
}  // namespace Engine

namespace Package::RenderExtension {

class CommandRenderer : public Engine::Component {
public:
    Engine::RenderPassEvent evt = Engine::RenderPassEvent::AfterRenderingTransparents;
    int32_t layerMask = 0;
    Engine::Ref<Engine::Material> material;
    bool hideRender = false;

    // Runs the disable steps, drops the pass and runs the enable steps.
    void ReInit();

    const std::shared_ptr<CommandBufferPass>& Pass() const { return _pass; }
    const Engine::Ref<Engine::CommandBuffer>& Buffer() const { return _cmd; }
    const std::vector<Engine::Ref<Engine::Renderer>>& HiddenRenderers() const { return _list; }

    static void DescribeType(Engine::ComponentType<CommandRenderer>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Init();

    std::shared_ptr<CommandBufferPass> _pass;
    Engine::Ref<Engine::CommandBuffer> _cmd;
    std::vector<Engine::Ref<Engine::Renderer>> _list;
};

}  // namespace Package::RenderExtension
