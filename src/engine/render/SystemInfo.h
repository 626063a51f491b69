#pragma once
// The device's graphics capabilities, read from the current runtime's DeviceInfo
// at the moment of the call.
#include "engine/AppInfo.h"
#include "engine/render/TextureFormats.h"

namespace Engine {

enum class FormatUsage : int32_t { Render, Blend, Sample };

class SystemInfo {
public:
    static bool SupportsInstancing();
    static bool SupportsComputeShaders();
    static bool SupportsShadows();
    static bool UsesReversedZBuffer();
    static bool GraphicsUVStartsAtTop();
    static bool SupportsMultisampledTextures();
    static GraphicsApi GraphicsDeviceType();
    static bool SupportsRenderTextureFormat(RenderTextureFormat format);
    static bool IsFormatSupported(GraphicsFormat format, FormatUsage usage);
};

}  // namespace Engine
