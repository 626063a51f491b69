#pragma once
// Publishes the screenshot textures to shaders: the scene image before it is
// converted for gamma-space UI ("_ScreenshotSceneTex", with the keyword
// "_UseScreenshotSceneTex" on) and the stack's final image ("_ScreenshotTex",
// keyword off). Scene-view cameras and cameras with a target texture never
// change them; nothing resets them.
#include <string>

#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderTargetId.h"

namespace Engine {

struct CameraData;

class CustomScreenshotUtil {
public:
    static inline const std::string ScreenshotTex = "_ScreenshotTex";
    static inline const std::string ScreenshotSceneTex = "_ScreenshotSceneTex";
    static inline const std::string UseScreenshotSceneTex = "_UseScreenshotSceneTex";

    static void SaveScreenshotSceneTex(CommandBuffer& cmd, CameraData& cameraData, bool isLine2Gamma,
                                       const RenderTargetId& source);
    static void SaveScreenshotTex(CommandBuffer& cmd, CameraData& cameraData, const RenderTargetId& source);
};

}  // namespace Engine
