/*
 * Stores 2D texels on the CPU in the precision of the texture's format and reports uploads to the
 * graphics service. Construction and both pixel setters pass colours through the same conversion,
 * so a read returns what the format could hold, not necessarily what was written.
 */
#include "engine/render/Texture.h"

#include <cmath>

#include "engine/Errors.h"
#include "engine/render/GraphicsService.h"
#include "engine/render/Mathf.h"

namespace Engine {

namespace {
// Clamping comes first, so out-of-range input lands on 0 or 1. With 255 steps, 0.5 becomes 127.5,
// rounds to 128 and is stored as about 0.502.
float Quantise(float v, float steps) { return std::round(Mathf::Clamp01(v) * steps) / steps; }

Color Stored(TextureFormat format, Color c) {
    switch (format) {
        case TextureFormat::R16: return Color(Quantise(c.r, 65535.0f), 0, 0, 1);
        // Unlike R16, the red value is neither clamped nor rounded.
        case TextureFormat::RFloat: return Color(c.r, 0, 0, 1);
        case TextureFormat::RGBA32:
            return Color(Quantise(c.r, 255.0f), Quantise(c.g, 255.0f), Quantise(c.b, 255.0f), Quantise(c.a, 255.0f));
        case TextureFormat::RGBAHalf:
        case TextureFormat::RGBAFloat: return c;
    }
    return c;
}
}  // namespace

Texture2D::Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipChain)
    : Texture(width, height), format_(format), mipChain_(mipChain) {
    // Checked before the allocation, where a negative size cast to size_t would become huge.
    if (width <= 0 || height <= 0) throw ArgumentError("a texture needs a positive size");
    texels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Stored(format, Color(0, 0, 0, 1)));
}

Ref<Texture2D> Texture2D::Create(int32_t width, int32_t height, TextureFormat format, bool mipChain) {
    return Ref<Texture2D>(std::make_shared<Texture2D>(width, height, format, mipChain));
}

Ref<Texture2D> Texture2D::WhiteTexture() { return GraphicsService::Current().WhiteTexture(); }
Ref<Texture2D> Texture2D::BlackTexture() { return GraphicsService::Current().BlackTexture(); }

void Texture2D::SetPixel(int32_t x, int32_t y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Rows are stored one after another: at width 4, texel (1, 2) is index 2 * 4 + 1 = 9.
    texels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = Stored(format_, c);
}

Color Texture2D::GetPixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    return texels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
    // Checking before the loop means a mismatched call leaves the texels untouched.
    if (colors.size() != texels_.size()) throw ArgumentError("SetPixels needs one colour per texel");
    for (size_t i = 0; i < colors.size(); ++i) texels_[i] = Stored(format_, colors[i]);
}

void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
    // Counted even when no graphics service is there to record the upload.
    ++uploads_;
    if (makeNoLongerReadable) readable_ = false;
    if (auto* graphics = GraphicsService::TryCurrent()) graphics->RecordUpload(*this);
}

}  // namespace Engine
