#pragma once
// The full-screen triangle and the draw that uses it. The triangle's clip-space
// corners (-1, -1), (-1, 3), (3, -1) cover the whole screen with one triangle; it
// is drawn with the identity matrix. The mesh is process-wide, made at first use
// and again only after it was destroyed.
#include <cstdint>

#include "engine/Ref.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTargetId.h"
#include "engine/render/ShaderIds.h"

namespace Package::CustomPPEffect {

class RunTimeUtil {
public:
    static Engine::Ref<Engine::Mesh> FullscreenTriangle();
    // "_MainTex" = source; destination opened without loading (the draw covers every pixel).
    static void BlitFullscreenTriangle(Engine::CommandBuffer& cmd, const Engine::RenderTargetId& source,
                                       const Engine::RenderTargetId& destination,
                                       const Engine::Ref<Engine::Material>& material, int32_t pass);

private:
    static inline const int32_t _mainTex = Engine::ShaderIds::Get("_MainTex");
    static inline Engine::Ref<Engine::Mesh> _fullscreenTriangle;
};

}  // namespace Package::CustomPPEffect
