/*
 * Turns each call into a small command value appended to one vector, so the order of calls is the
 * order of the list. Recording does no rendering itself: methods pack their arguments into a
 * command struct and hand it to Add. Simple ones do so here, while those that look up names, build
 * descriptors or copy property blocks are in the source file. A reader gets the finished list
 * through Commands.
 */
#pragma once
// A list of rendering commands, recorded now and carried out when a render
// context executes the buffer (which copies the commands at once, so the buffer
// may be cleared or re-recorded afterwards). Recording allocates only while the
// buffer grows; Clear keeps its capacity.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/render/Commands.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace Engine {

class CommandBuffer : public Object {
public:
    explicit CommandBuffer(std::string name = {}) : Object(std::move(name)) {}
    static Ref<CommandBuffer> Create(std::string name = {});

    void Clear() { commands_.clear(); }
    // Returns the live list, not a copy: a later Add or Clear changes it and can invalidate
    // iterators and element references into it.
    const std::vector<Command>& Commands() const { return commands_; }
    size_t Size() const { return commands_.size(); }
    // The recording methods all end here, directly or through an overload. Taking the command by
    // value lets a temporary be moved into the list.
    void Add(Command command) { commands_.push_back(std::move(command)); }

    // This overload and the next differ only in the type of the format argument, which selects
    // between them. Both leave the scope at its Camera default; call the descriptor overload to
    // choose another.
    void GetTemporaryRT(int32_t nameId, int32_t width, int32_t height, int32_t depthBits, FilterMode filter,
                        RenderTextureFormat format);
    void GetTemporaryRT(int32_t nameId, int32_t width, int32_t height, int32_t depthBits, FilterMode filter,
                        GraphicsFormat format);
    void GetTemporaryRT(int32_t nameId, const RenderTextureDescriptor& desc, FilterMode filter = FilterMode::Point,
                        TemporaryScope scope = TemporaryScope::Camera);
    void ReleaseTemporaryRT(int32_t nameId) { Add(ReleaseTemporaryCmd{nameId}); }

    // Records an empty material and pass -1, the same command the overload below gives for an
    // empty material and its default pass.
    void Blit(const RenderTargetId& source, const RenderTargetId& destination) {
        Add(BlitCmd{source, destination, {}, -1});
    }
    void Blit(const RenderTargetId& source, const RenderTargetId& destination, const Ref<Material>& material,
              int32_t pass = -1) {
        Add(BlitCmd{source, destination, material, pass});
    }
    // The depth target is left default-constructed in the command. With only a colour target
    // given, both colour and depth are recorded as Load and Store, so a caller who does not need
    // the old contents has to say so.
    void SetRenderTarget(const RenderTargetId& color,
                         RenderBufferLoadAction colorLoad = RenderBufferLoadAction::Load,
                         RenderBufferStoreAction colorStore = RenderBufferStoreAction::Store,
                         RenderBufferLoadAction depthLoad = RenderBufferLoadAction::Load,
                         RenderBufferStoreAction depthStore = RenderBufferStoreAction::Store) {
        Add(SetRenderTargetCmd{color, colorLoad, colorStore, {}, depthLoad, depthStore});
    }
    // Has no default actions: naming a separate depth target means spelling out load and store for
    // both targets.
    void SetRenderTarget(const RenderTargetId& color, RenderBufferLoadAction colorLoad,
                         RenderBufferStoreAction colorStore, const RenderTargetId& depth,
                         RenderBufferLoadAction depthLoad, RenderBufferStoreAction depthStore) {
        Add(SetRenderTargetCmd{color, colorLoad, colorStore, depth, depthLoad, depthStore});
    }
    // The background is recorded even when clearColor is false, so the two flags alone tell which
    // parts to clear.
    void ClearRenderTarget(bool clearDepth, bool clearColor, Color background) {
        Add(ClearRenderTargetCmd{clearDepth, clearColor, background});
    }

    // The name overload looks up the id and forwards here, so code that records often can keep the
    // id and skip the lookup.
    void SetGlobalTexture(int32_t nameId, const RenderTargetId& value) { Add(SetGlobalTextureCmd{nameId, value}); }
    void SetGlobalTexture(std::string_view name, const RenderTargetId& value);
    void SetGlobalFloat(int32_t nameId, float value) { Add(SetGlobalFloatCmd{nameId, value}); }
    void SetGlobalFloat(std::string_view name, float value);
    void SetGlobalVector(int32_t nameId, Vector4 value) { Add(SetGlobalVectorCmd{nameId, value}); }
    void SetGlobalMatrix(int32_t nameId, const Matrix4x4& value) { Add(SetGlobalMatrixCmd{nameId, value}); }
    void EnableShaderKeyword(std::string_view keyword);
    void DisableShaderKeyword(std::string_view keyword);
    void SetKeyword(std::string_view keyword, bool enabled);

    // Unlike DrawMesh, this records neither a matrix nor a property block, only the renderer with
    // the material, submesh and pass to use.
    void DrawRenderer(const Ref<Renderer>& renderer, const Ref<Material>& material, int32_t subMesh = 0,
                      int32_t pass = -1) {
        Add(DrawRendererCmd{renderer, material, subMesh, pass});
    }
    void DrawMesh(const Ref<Mesh>& mesh, const Matrix4x4& matrix, const Ref<Material>& material, int32_t subMesh = 0,
                  int32_t pass = -1, const MaterialPropertyBlock* properties = nullptr);

    void BeginSample(std::string_view name);
    void EndSample(std::string_view name);

private:
    std::vector<Command> commands_;
};

}  // namespace Engine
