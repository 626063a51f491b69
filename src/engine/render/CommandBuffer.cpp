/*
 * Implements the recording calls that need more than a plain append. Names are turned into ids at
 * recording time, so the commands carry ids and not the caller's text. The size-based temporary
 * texture calls build a descriptor and pass it to the descriptor overload, which records the
 * command.
 */
#include "engine/render/CommandBuffer.h"

#include "engine/render/ShaderIds.h"

namespace Engine {

Ref<CommandBuffer> CommandBuffer::Create(std::string name) {
    return Ref<CommandBuffer>(std::make_shared<CommandBuffer>(std::move(name)));
}

void CommandBuffer::GetTemporaryRT(int32_t nameId, int32_t width, int32_t height, int32_t depthBits,
                                   FilterMode filter, RenderTextureFormat format) {
    // The descriptor takes the format before the depth bits, the reverse of this method's own
    // order.
    GetTemporaryRT(nameId, RenderTextureDescriptor(width, height, format, depthBits), filter);
}

void CommandBuffer::GetTemporaryRT(int32_t nameId, int32_t width, int32_t height, int32_t depthBits,
                                   FilterMode filter, GraphicsFormat format) {
    // ARGB32 only satisfies the constructor; the next line puts the requested graphics format in
    // the descriptor before it is recorded.
    RenderTextureDescriptor desc(width, height, RenderTextureFormat::ARGB32, depthBits);
    desc.graphicsFormat = format;
    GetTemporaryRT(nameId, desc, filter);
}

void CommandBuffer::GetTemporaryRT(int32_t nameId, const RenderTextureDescriptor& desc, FilterMode filter,
                                   TemporaryScope scope) {
    Add(GetTemporaryCmd{nameId, desc, filter, scope});
}

void CommandBuffer::SetGlobalTexture(std::string_view name, const RenderTargetId& value) {
    SetGlobalTexture(ShaderIds::Get(name), value);
}

void CommandBuffer::SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(ShaderIds::Get(name), value); }

void CommandBuffer::EnableShaderKeyword(std::string_view keyword) { Add(SetKeywordCmd{ShaderIds::Get(keyword), true}); }

void CommandBuffer::DisableShaderKeyword(std::string_view keyword) {
    Add(SetKeywordCmd{ShaderIds::Get(keyword), false});
}

void CommandBuffer::SetKeyword(std::string_view keyword, bool enabled) {
    Add(SetKeywordCmd{ShaderIds::Get(keyword), enabled});
}

void CommandBuffer::DrawMesh(const Ref<Mesh>& mesh, const Matrix4x4& matrix, const Ref<Material>& material,
                             int32_t subMesh, int32_t pass, const MaterialPropertyBlock* properties) {
    DrawMeshCmd cmd{mesh, matrix, material, subMesh, pass, {}};
    // The block is copied, so the caller may change or destroy its own before the buffer runs.
    // Without a block the command's pointer stays empty.
    if (properties) cmd.properties = std::make_shared<const MaterialPropertyBlock>(*properties);
    Add(std::move(cmd));
}

// Both ends look up the same name, so a sample must be closed with the name it was opened with to
// carry the same id.
void CommandBuffer::BeginSample(std::string_view name) { Add(BeginSampleCmd{ShaderIds::Get(name)}); }
void CommandBuffer::EndSample(std::string_view name) { Add(EndSampleCmd{ShaderIds::Get(name)}); }

}  // namespace Engine
