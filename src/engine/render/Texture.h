#pragma once
// Textures: the common base, and 2D textures whose texels the CPU reads and writes.
// A texel written to an R16 texture keeps only its red channel, quantised to 16 bits
// (round(clamp01(r) x 65535)); reading it back gives (r, 0, 0, 1). Apply() uploads
// the texels; uploads are counted and recorded in the frame capture.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/render/TextureFormats.h"

namespace Engine {

class Texture : public Object {
public:
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    FilterMode GetFilterMode() const { return filterMode_; }
    void SetFilterMode(FilterMode mode) { filterMode_ = mode; }
    TextureWrapMode WrapMode() const { return wrapMode_; }
    void SetWrapMode(TextureWrapMode mode) { wrapMode_ = mode; }

protected:
    Texture(int32_t width, int32_t height) : width_(width), height_(height) {}
    int32_t width_;
    int32_t height_;

private:
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
};

class Texture2D : public Texture {
public:
    Texture2D(int32_t width, int32_t height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);
    static Ref<Texture2D> Create(int32_t width, int32_t height, TextureFormat format = TextureFormat::RGBA32,
                                 bool mipChain = true);
    // The engine's built-in 4x4 textures of the current runtime.
    static Ref<Texture2D> WhiteTexture();
    static Ref<Texture2D> BlackTexture();

    TextureFormat Format() const { return format_; }
    bool HasMipChain() const { return mipChain_; }

    // Outside the texture: the write is ignored, the read gives clear black.
    void SetPixel(int32_t x, int32_t y, Color c);
    Color GetPixel(int32_t x, int32_t y) const;
    void SetPixels(const std::vector<Color>& colors);
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    int32_t UploadCount() const { return uploads_; }
    bool IsReadable() const { return readable_; }

private:
    TextureFormat format_;
    bool mipChain_;
    bool readable_ = true;
    int32_t uploads_ = 0;
    std::vector<Color> texels_;
};

}  // namespace Engine
