/*
 * Answers capability queries from the current device information, without keeping a copy. Two
 * format queries test the formats that depend on a device flag and report the rest as supported.
 */
#include "engine/render/SystemInfo.h"

namespace Engine {

bool SystemInfo::SupportsInstancing() { return Device::Info().supportsInstancing; }
bool SystemInfo::SupportsComputeShaders() { return Device::Info().supportsComputeShaders; }
bool SystemInfo::SupportsShadows() { return Device::Info().supportsShadows; }
bool SystemInfo::UsesReversedZBuffer() { return Device::Info().usesReversedZBuffer; }
bool SystemInfo::GraphicsUVStartsAtTop() { return Device::Info().uvStartsAtTop; }
bool SystemInfo::SupportsMultisampledTextures() { return Device::Info().supportsMultisampledTextures; }
GraphicsApi SystemInfo::GraphicsDeviceType() { return Device::Info().graphicsApi; }

bool SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat format) {
    // This is the one render texture format whose answer depends on the device.
    if (format == RenderTextureFormat::RGB111110Float) return Device::Info().supportsRGB111110FloatRenderTexture;
    return true;
}

bool SystemInfo::IsFormatSupported(GraphicsFormat format, FormatUsage usage) {
    // The same flag answers for this format whatever the usage.
    if (format == GraphicsFormat::B10G11R11_UFloatPack32) return Device::Info().supportsRGB111110FloatRenderTexture;
    // Only blending is in question for this format; rendering and sampling fall through to true.
    if (format == GraphicsFormat::R16G16B16A16_SFloat && usage == FormatUsage::Blend)
        return Device::Info().supportsR16G16B16A16Blending;
    return true;
}

}  // namespace Engine
