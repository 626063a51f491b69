/*
 * Tracks whether a render texture's storage exists and hands temporaries to and from the current
 * graphics service. Create() and Release() flip the two flags behind IsCreated() and
 * WasReleased(), while the CPU texel array is filled separately, on demand.
 */
#include "engine/render/RenderTexture.h"

#include "engine/Errors.h"
#include "engine/render/GraphicsService.h"

namespace Engine {

RenderTexture::RenderTexture(const RenderTextureDescriptor& desc) : Texture(desc.width, desc.height), desc_(desc) {
    if (desc.width <= 0 || desc.height <= 0) throw ArgumentError("a render texture needs a positive size");
}

RenderTexture::RenderTexture(int32_t width, int32_t height, int32_t depthBits, RenderTextureFormat format)
    : RenderTexture(RenderTextureDescriptor(width, height, format, depthBits)) {}

Ref<RenderTexture> RenderTexture::Create(const RenderTextureDescriptor& desc) {
    return Ref<RenderTexture>(std::make_shared<RenderTexture>(desc));
}

Ref<RenderTexture> RenderTexture::GetTemporary(const RenderTextureDescriptor& desc) {
    return GraphicsService::Current().GetTemporaryTexture(desc);
}

Ref<RenderTexture> RenderTexture::GetTemporary(int32_t width, int32_t height, int32_t depthBits,
                                               RenderTextureFormat format) {
    return GetTemporary(RenderTextureDescriptor(width, height, format, depthBits));
}

void RenderTexture::ReleaseTemporary(const Ref<RenderTexture>& texture) {
    GraphicsService::Current().ReleaseTemporaryTexture(texture);
}

bool RenderTexture::Create() {
    if (IsDestroyed()) return false;
    created_ = true;
    released_ = false;
    return true;
}

void RenderTexture::Release() {
    // A texture that had no storage is not marked released, so a stray Release() does not make
    // WasReleased() true.
    if (created_) released_ = true;
    created_ = false;
    texels_.clear();
    // clear() alone keeps the capacity; this asks for the memory back.
    texels_.shrink_to_fit();
}

std::vector<Vector4>& RenderTexture::Texels() {
    // Widening before the multiplication keeps large sizes from overflowing int32_t. The returned
    // reference can be held, but Release() empties the vector behind it.
    if (texels_.empty()) texels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    return texels_;
}

}  // namespace Engine
