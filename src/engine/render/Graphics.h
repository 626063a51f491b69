#pragma once
// Immediate drawing outside command buffers. An instanced draw is recorded in the
// frame capture with a copy of the first `count` matrices and of the property
// block, as the engine copies them at the call.
#include <cstdint>
#include <span>

#include "engine/Ref.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Renderer.h"

namespace Engine {

class Camera;

class Graphics {
public:
    // `count` above the matrices given throws ArgumentOutOfRangeError; count 0 draws nothing.
    static void DrawMeshInstanced(const Ref<Mesh>& mesh, int32_t subMesh, const Ref<Material>& material,
                                  std::span<const Matrix4x4> matrices, int32_t count,
                                  const MaterialPropertyBlock* properties = nullptr,
                                  ShadowCastingMode castShadows = ShadowCastingMode::On, bool receiveShadows = true,
                                  int32_t layer = 0, const Ref<Camera>& camera = {});
};

}  // namespace Engine
