/*
 * Records full-screen passes into a command buffer, drawing one shared, lazily built triangle with
 * a chosen material pass.
 */
#include "render/post_processing/RunTimeUtil.h"

#include "engine/render/Matrix4x4.h"

namespace Package::CustomPPEffect {

using namespace Engine;

Ref<Mesh> RunTimeUtil::FullscreenTriangle() {
    if (_fullscreenTriangle) return _fullscreenTriangle;
    _fullscreenTriangle = Mesh::Create("Fullscreen Triangle");
    // The long edge is the line x + y = 2, which just touches the screen corner (1, 1); shorter
    // sides would leave that corner undrawn.
    _fullscreenTriangle->SetVertices({Vector3(-1, -1, 0), Vector3(-1, 3, 0), Vector3(3, -1, 0)});
    _fullscreenTriangle->SetIndices({0, 1, 2}, MeshTopology::Triangles, 0, false);
    _fullscreenTriangle->UploadMeshData(false);
    return _fullscreenTriangle;
}

void RunTimeUtil::BlitFullscreenTriangle(CommandBuffer& cmd, const RenderTargetId& source,
                                         const RenderTargetId& destination, const Ref<Material>& material,
                                         int32_t pass) {
    cmd.SetGlobalTexture(_mainTex, source);
    // Only colour is stored. Depth is neither loaded nor stored, so a pass cannot rely on earlier
    // depth in the destination.
    cmd.SetRenderTarget(destination, RenderBufferLoadAction::DontCare, RenderBufferStoreAction::Store,
                        RenderBufferLoadAction::DontCare, RenderBufferStoreAction::DontCare);
    cmd.DrawMesh(FullscreenTriangle(), Matrix4x4::Identity(), material, 0, pass);
}

}  // namespace Package::CustomPPEffect
