/*
 * Validates an instanced draw and stores it as a record in the current frame's capture. The
 * arguments are checked before the early returns, so a bad call throws even with count 0 or with
 * the capture off.
 */
#include "engine/render/Graphics.h"

#include "engine/Errors.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsService.h"

namespace Engine {

void Graphics::DrawMeshInstanced(const Ref<Mesh>& mesh, int32_t subMesh, const Ref<Material>& material,
                                 std::span<const Matrix4x4> matrices, int32_t count,
                                 const MaterialPropertyBlock* properties, ShadowCastingMode castShadows,
                                 bool receiveShadows, int32_t layer, const Ref<Camera>& camera) {
    // Spare matrices are allowed: a count of 2 with 3 matrices passes, a count of 3 with 2 throws.
    if (count < 0 || static_cast<size_t>(count) > matrices.size())
        throw ArgumentOutOfRangeError("instance count " + std::to_string(count) + " with " +
                                      std::to_string(matrices.size()) + " matrices");
    if (!mesh) throw ArgumentNullError("mesh");
    if (!material) throw ArgumentNullError("material");
    if (!material->EnableInstancing())
        throw InvalidOperationError("an instanced draw needs a material with instancing enabled");
    if (count == 0) return;
    auto& capture = GraphicsService::Current().Capture();
    if (!capture.Enabled()) return;
    InstancedDrawRecord r;
    r.mesh = mesh;
    r.subMesh = subMesh;
    r.material = material;
    r.matrices.assign(matrices.begin(), matrices.begin() + count);
    // Without a block the record keeps its default, so it does not tell a null block from an empty
    // one.
    if (properties) r.properties = *properties;
    r.castShadows = static_cast<int32_t>(castShadows);
    r.receiveShadows = receiveShadows;
    r.layer = layer;
    // Id 0 marks a draw given no camera.
    r.camera = camera ? camera->Id() : 0;
    capture.AddInstancedDraw(std::move(r));
}

}  // namespace Engine
