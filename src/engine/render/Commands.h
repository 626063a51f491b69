#pragma once
// The typed commands a command buffer records. Most hold no heap memory, so
// recording and replaying a frame allocates nothing once the buffers are warm.
// DrawList and ShadowMap are written by the render context itself (with the
// capture on) for the pipeline's draw-renderer and shadow calls.
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Vector.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/RenderTargetId.h"
#include "engine/render/ShadowSlice.h"
#include "engine/render/TextureFormats.h"

namespace Engine {

class Renderer;
class Material;
class Mesh;
class Light;
class MaterialPropertyBlock;

// How long a temporary may live: to the end of the camera that took it, or (for
// the pipeline's own colour and depth targets) to the end of its camera stack.
enum class TemporaryScope : int32_t { Camera, Stack };

struct DrawRendererCmd {
    Ref<Renderer> renderer;
    Ref<Material> material;
    int32_t subMesh = 0;
    int32_t pass = -1;  // -1: every pass of the material
};

struct DrawMeshCmd {
    Ref<Mesh> mesh;
    Matrix4x4 matrix;
    Ref<Material> material;
    int32_t subMesh = 0;
    int32_t pass = -1;
    std::shared_ptr<const MaterialPropertyBlock> properties;  // none without a block
};

struct GetTemporaryCmd {
    int32_t nameId = 0;
    RenderTextureDescriptor desc;
    FilterMode filter = FilterMode::Point;
    TemporaryScope scope = TemporaryScope::Camera;
};

struct ReleaseTemporaryCmd {
    int32_t nameId = 0;
};

struct BlitCmd {
    RenderTargetId source;
    RenderTargetId destination;
    Ref<Material> material;  // none: a plain copy
    int32_t pass = -1;
};

struct SetRenderTargetCmd {
    RenderTargetId color;
    RenderBufferLoadAction colorLoad = RenderBufferLoadAction::Load;
    RenderBufferStoreAction colorStore = RenderBufferStoreAction::Store;
    RenderTargetId depth;  // none: the colour target's own depth
    RenderBufferLoadAction depthLoad = RenderBufferLoadAction::Load;
    RenderBufferStoreAction depthStore = RenderBufferStoreAction::Store;
};

struct ClearRenderTargetCmd {
    bool clearDepth = true;
    bool clearColor = true;
    Color background;
};

struct SetGlobalTextureCmd {
    int32_t nameId = 0;
    RenderTargetId value;
};

struct SetGlobalFloatCmd {
    int32_t nameId = 0;
    float value = 0;
};

struct SetGlobalVectorCmd {
    int32_t nameId = 0;
    Vector4 value;
};

struct SetGlobalMatrixCmd {
    int32_t nameId = 0;
    Matrix4x4 value;
};

struct SetKeywordCmd {
    int32_t keywordId = 0;
    bool enabled = false;
};

struct BeginSampleCmd {
    int32_t nameId = 0;
};

struct EndSampleCmd {
    int32_t nameId = 0;
};

// One renderer draw that a draw list produced.
struct DrawItem {
    Ref<Renderer> renderer;
    Ref<Material> material;  // the override when there is one
    int32_t subMesh = 0;
    int32_t shaderPass = 0;
};

struct DrawListCmd {
    std::vector<DrawItem> items;
    Ref<Material> overrideMaterial;
};

struct ShadowMapCmd {
    int32_t lightIndex = -1;
    Ref<Light> light;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<ShadowSliceData> slices;
};

using Command = std::variant<DrawRendererCmd, DrawMeshCmd, GetTemporaryCmd, ReleaseTemporaryCmd, BlitCmd,
                             SetRenderTargetCmd, ClearRenderTargetCmd, SetGlobalTextureCmd, SetGlobalFloatCmd,
                             SetGlobalVectorCmd, SetGlobalMatrixCmd, SetKeywordCmd, BeginSampleCmd, EndSampleCmd,
                             DrawListCmd, ShadowMapCmd>;

}  // namespace Engine
