/*
 * Names texture enums as text and converts between render texture formats and graphics formats.
 * The two conversions are not exact inverses, because several formats on one side share a single
 * partner on the other. Descriptors are built through the first conversion, so they store the
 * graphics format and not the format passed in.
 */
#include "engine/render/TextureFormats.h"

namespace Engine {

// The returned views point at string literals, so they stay valid for the whole run.
std::string_view EnumName(RenderTextureFormat f) {
    switch (f) {
        case RenderTextureFormat::ARGB32: return "ARGB32";
        case RenderTextureFormat::ARGBHalf: return "ARGBHalf";
        case RenderTextureFormat::ARGBFloat: return "ARGBFloat";
        case RenderTextureFormat::RGB111110Float: return "RGB111110Float";
        case RenderTextureFormat::RFloat: return "RFloat";
        case RenderTextureFormat::R16: return "R16";
        case RenderTextureFormat::Depth: return "Depth";
        case RenderTextureFormat::Shadowmap: return "Shadowmap";
        case RenderTextureFormat::Default: return "Default";
        case RenderTextureFormat::DefaultHDR: return "DefaultHDR";
    }
    // Reached by a value that matches no case, such as one cast from an integer.
    return "?";
}

std::string_view EnumName(GraphicsFormat f) {
    switch (f) {
        case GraphicsFormat::None: return "None";
        case GraphicsFormat::R8G8B8A8_UNorm: return "R8G8B8A8_UNorm";
        case GraphicsFormat::R8G8B8A8_SRGB: return "R8G8B8A8_SRGB";
        case GraphicsFormat::B10G11R11_UFloatPack32: return "B10G11R11_UFloatPack32";
        case GraphicsFormat::R16G16B16A16_SFloat: return "R16G16B16A16_SFloat";
        case GraphicsFormat::R32G32B32A32_SFloat: return "R32G32B32A32_SFloat";
        case GraphicsFormat::R16_UNorm: return "R16_UNorm";
        case GraphicsFormat::R32_SFloat: return "R32_SFloat";
    }
    return "?";
}

std::string_view EnumName(FilterMode f) {
    switch (f) {
        case FilterMode::Point: return "Point";
        case FilterMode::Bilinear: return "Bilinear";
        case FilterMode::Trilinear: return "Trilinear";
    }
    return "?";
}

// Default and DefaultHDR are resolved to concrete formats here, so after conversion they can't be
// told from ARGB32 and ARGBHalf.
GraphicsFormat ToGraphicsFormat(RenderTextureFormat f) {
    switch (f) {
        case RenderTextureFormat::ARGB32:
        case RenderTextureFormat::Default: return GraphicsFormat::R8G8B8A8_UNorm;
        case RenderTextureFormat::ARGBHalf:
        case RenderTextureFormat::DefaultHDR: return GraphicsFormat::R16G16B16A16_SFloat;
        case RenderTextureFormat::ARGBFloat: return GraphicsFormat::R32G32B32A32_SFloat;
        case RenderTextureFormat::RGB111110Float: return GraphicsFormat::B10G11R11_UFloatPack32;
        case RenderTextureFormat::RFloat: return GraphicsFormat::R32_SFloat;
        case RenderTextureFormat::R16: return GraphicsFormat::R16_UNorm;
        case RenderTextureFormat::Depth:
        // Depth and shadow maps have no colour format, so None stands for both.
        case RenderTextureFormat::Shadowmap: return GraphicsFormat::None;
    }
    return GraphicsFormat::None;
}

// Going there and back can change the format: Shadowmap becomes None and returns as Depth, and
// DefaultHDR returns as ARGBHalf.
RenderTextureFormat ToRenderTextureFormat(GraphicsFormat f) {
    switch (f) {
        case GraphicsFormat::None: return RenderTextureFormat::Depth;
        case GraphicsFormat::R8G8B8A8_UNorm:
        // The sRGB distinction is lost here; converting ARGB32 back gives the UNorm format.
        case GraphicsFormat::R8G8B8A8_SRGB: return RenderTextureFormat::ARGB32;
        case GraphicsFormat::B10G11R11_UFloatPack32: return RenderTextureFormat::RGB111110Float;
        case GraphicsFormat::R16G16B16A16_SFloat: return RenderTextureFormat::ARGBHalf;
        case GraphicsFormat::R32G32B32A32_SFloat: return RenderTextureFormat::ARGBFloat;
        case GraphicsFormat::R16_UNorm: return RenderTextureFormat::R16;
        case GraphicsFormat::R32_SFloat: return RenderTextureFormat::RFloat;
    }
    // An unmatched value falls back to ARGB32, whereas the opposite conversion falls back to None.
    return RenderTextureFormat::ARGB32;
}

// For example, (256, 128, DefaultHDR, 24) gives a 256 by 128 descriptor with R16G16B16A16_SFloat
// and 24 depth bits. Sizes are not checked here; the RenderTexture constructor rejects those that
// aren't positive.
RenderTextureDescriptor::RenderTextureDescriptor(int32_t w, int32_t h, RenderTextureFormat format, int32_t depthBits)
    : width(w), height(h), graphicsFormat(ToGraphicsFormat(format)), depthBufferBits(depthBits) {}

}  // namespace Engine
