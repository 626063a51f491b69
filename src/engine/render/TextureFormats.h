#pragma once
// Texture and render-texture formats, the table between the two kinds, sampling
// modes, load/store actions and the render-texture descriptor.
#include <cstdint>
#include <string_view>

namespace Engine {

// Formats a render texture is asked for by kind of content.
enum class RenderTextureFormat : int32_t {
    ARGB32,
    ARGBHalf,
    ARGBFloat,
    RGB111110Float,
    RFloat,
    R16,
    Depth,
    Shadowmap,
    Default,
    DefaultHDR,
};

// Exact storage formats.
enum class GraphicsFormat : int32_t {
    None,  // depth-only targets have no colour format
    R8G8B8A8_UNorm,
    R8G8B8A8_SRGB,
    B10G11R11_UFloatPack32,
    R16G16B16A16_SFloat,
    R32G32B32A32_SFloat,
    R16_UNorm,
    R32_SFloat,
};

// Formats of textures whose texels the CPU reads and writes.
enum class TextureFormat : int32_t { RGBA32, R16, RFloat, RGBAHalf, RGBAFloat };

enum class FilterMode : int32_t { Point, Bilinear, Trilinear };
enum class TextureWrapMode : int32_t { Repeat, Clamp, Mirror };
enum class RenderBufferLoadAction : int32_t { Load, Clear, DontCare };
enum class RenderBufferStoreAction : int32_t { Store, Resolve, StoreAndResolve, DontCare };

std::string_view EnumName(RenderTextureFormat f);
std::string_view EnumName(GraphicsFormat f);
std::string_view EnumName(FilterMode f);

// The table between the two kinds of format (Default is ARGB32, DefaultHDR ARGBHalf).
GraphicsFormat ToGraphicsFormat(RenderTextureFormat f);
// Depth and None map to Depth.
RenderTextureFormat ToRenderTextureFormat(GraphicsFormat f);

struct RenderTextureDescriptor {
    int32_t width = 0;
    int32_t height = 0;
    int32_t msaaSamples = 1;
    GraphicsFormat graphicsFormat = GraphicsFormat::R8G8B8A8_UNorm;
    int32_t depthBufferBits = 0;
    bool useMipMap = false;
    bool autoGenerateMips = false;
    bool bindMS = false;
    bool enableRandomWrite = false;
    bool sRGB = false;

    constexpr RenderTextureDescriptor() = default;
    RenderTextureDescriptor(int32_t w, int32_t h, RenderTextureFormat format = RenderTextureFormat::ARGB32,
                            int32_t depthBits = 0);
    friend constexpr bool operator==(const RenderTextureDescriptor&, const RenderTextureDescriptor&) = default;

    RenderTextureFormat ColorFormat() const { return ToRenderTextureFormat(graphicsFormat); }
    // Depth (and Shadowmap) clear the colour format.
    void SetColorFormat(RenderTextureFormat f) { graphicsFormat = ToGraphicsFormat(f); }
};

}  // namespace Engine
