/*
 * Records a screenshot binding and its keyword switch into the caller's command buffer, so neither
 * takes effect until that buffer is executed.
 */
#include "engine/pipeline/CustomScreenshotUtil.h"

#include "engine/pipeline/RenderingData.h"

namespace Engine {

namespace {
bool MayShoot(const CameraData& cd) { return !cd.isSceneViewCamera && cd.targetTexture.IsNone(); }
}  // namespace

void CustomScreenshotUtil::SaveScreenshotSceneTex(CommandBuffer& cmd, CameraData& cameraData, bool isLine2Gamma,
                                                  const RenderTargetId& source) {
    if (!MayShoot(cameraData) || !isLine2Gamma) return;
    cmd.SetGlobalTexture(ScreenshotSceneTex, source);
    cmd.EnableShaderKeyword(UseScreenshotSceneTex);
}

void CustomScreenshotUtil::SaveScreenshotTex(CommandBuffer& cmd, CameraData& cameraData, const RenderTargetId& source) {
    // Unlike the scene texture, this one is also skipped when lastIsSceneCamera is set; the
    // earlier binding and keyword then stay.
    if (!MayShoot(cameraData) || cameraData.lastIsSceneCamera) return;
    cmd.SetGlobalTexture(ScreenshotTex, source);
    cmd.DisableShaderKeyword(UseScreenshotSceneTex);
}

}  // namespace Engine
