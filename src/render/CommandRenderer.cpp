/*
 * Records draws for the renderers of an object's hierarchy into one command buffer and shows the
 * pass that holds it while the component is enabled. Init records once, so when the pass exists,
 * changes to the material, event or mask are picked up only by ReInit. OnDisable hides the pass
 * but keeps it for the next enable.
 */
#include "render/CommandRenderer.h"

#include "engine/ComponentRegistry.h"
#include "engine/SceneObject.h"
#include "render/CustomRenderFeature.h"

namespace Package::RenderExtension {

using namespace Engine;

void CommandRenderer::DescribeType(ComponentType<CommandRenderer>& type) {
    type.Field("evt", &CommandRenderer::evt).Field("layerMask", &CommandRenderer::layerMask).Field("hideRender", &CommandRenderer::hideRender);
}

void CommandRenderer::OnEnable() {
    if (!material) return;
    if (!_pass) Init();
    if (!_pass) return;
    CustomRenderFeature::Show(_pass, Owner().Layer());
}

void CommandRenderer::OnDisable() {
    if (!_pass) return;
    CustomRenderFeature::Hide(_pass);
    for (auto& r : _list)
        if (r) r->SetEnabled(true);
    _list.clear();
}

void CommandRenderer::ReInit() {
    // Disabling comes first: it needs the old pass to hide it, and it switches back on the
    // renderers that Init will examine again.
    OnDisable();
    _pass.reset();
    OnEnable();
}

void CommandRenderer::Init() {
    auto renderers = Owner().GetAllInChildren<Renderer>(false);
    if (renderers.empty()) return;
    _pass = std::make_shared<CommandBufferPass>(evt);
    _cmd = CommandBuffer::Create();
    _pass->AddCommand(_cmd);
    _list.clear();
    // Layer 5 gives bit 32, so a layerMask of 32 records the draws and the default 0 records none.
    const uint32_t layerBit = 1u << (static_cast<uint32_t>(Owner().Layer()) & 31u);
    for (auto& r : renderers) {
        if ((static_cast<uint32_t>(layerMask) & layerBit) == 0) break;
        for (size_t i = 0; i < r->SharedMaterials().size(); ++i) _cmd->DrawRenderer(r, material, static_cast<int32_t>(i), -1);
        if (hideRender && r->Enabled()) {
            r->SetEnabled(false);
            _list.push_back(r);
        }
    }
}

}  // namespace Package::RenderExtension

KOVRA_REGISTER_COMPONENT(Package::RenderExtension::CommandRenderer, "CommandRenderer")
