/*
 * Turns a base camera and its overlays into a series of RenderSingle calls, base first and
 * overlays in list order. RenderStack scans the list beforehand, because the last live overlay
 * must be known to mark the resolving camera, and post-processing anywhere in the stack must be
 * known before the base camera renders. All state travels in the CameraData records; nothing is
 * kept between calls.
 */
#include "engine/pipeline/PipelineStackRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/pipeline/PipelineCameraData.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/render/SystemInfo.h"

namespace Engine {

bool PipelineStackRenderer::IsNextUICamera(const std::vector<Ref<Camera>>* stack, int32_t index) {
    if (!stack || index >= static_cast<int32_t>(stack->size())) return false;
    // A negative index starts at 0. With an inactive camera at 0 and an active one tagged
    // "UICamera" at 1, index 0 gives true: the inactive one is passed over.
    for (size_t i = static_cast<size_t>(std::max(index, 0)); i < stack->size(); ++i) {
        const Ref<Camera>& c = (*stack)[i];
        if (!c || !c->IsActiveAndEnabled()) continue;
        return c->Owner().CompareTag("UICamera");
    }
    return false;
}

// True implies that per-camera data exists, which RenderStack relies on when it dereferences that
// component unchecked.
bool PipelineStackRenderer::IsLiveOverlay(const Ref<Camera>& camera) {
    if (!camera || !camera->IsActiveAndEnabled()) return false;
    auto data = camera->Owner().Get<PipelineCameraData>();
    return data && data->RenderType() == CameraRenderType::Overlay;
}

CameraData PipelineStackRenderer::BaseCameraData(RenderPipeline& pipeline, Camera& camera, PipelineCameraData* data,
                                                 bool resolveFinalTarget) const {
    const PipelineAsset& asset = pipeline.Asset();
    CameraData cd;
    cd.camera = camera.Self<Camera>();
    cd.renderType = CameraRenderType::Base;
    cd.targetTexture = camera.TargetTexture();
    cd.isSceneViewCamera = camera.GetCameraType() == CameraType::SceneView;
    // Scene views and cameras with a target texture ignore the asset's scale and render at full
    // size.
    cd.renderScale = cd.isSceneViewCamera || cd.targetTexture ? 1.0f : asset.renderScale;
    cd.pixelWidth = camera.PixelWidth();
    cd.pixelHeight = camera.PixelHeight();
    cd.aspectRatio = camera.Aspect();
    cd.isHdrEnabled = asset.supportsHDR && camera.AllowHDR();

    auto& desc = cd.cameraTargetDescriptor;
    // The cast truncates: 1081 pixels at a scale of 0.5 give 540.
    desc.width = static_cast<int32_t>(static_cast<float>(cd.pixelWidth) * cd.renderScale);
    desc.height = static_cast<int32_t>(static_cast<float>(cd.pixelHeight) * cd.renderScale);
    // The packed HDR format takes 4 bytes a pixel but has no alpha; the fallback has alpha and
    // takes 8.
    desc.graphicsFormat = cd.isHdrEnabled ? (SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::RGB111110Float)
                                                 ? GraphicsFormat::B10G11R11_UFloatPack32
                                                 : GraphicsFormat::R16G16B16A16_SFloat)
                                          : GraphicsFormat::R8G8B8A8_SRGB;
    desc.depthBufferBits = 32;
    // A count of 0 in the asset becomes 1, meaning no multisampling.
    desc.msaaSamples = std::max(1, asset.msaaSampleCount);

    if (data && !cd.isSceneViewCamera) {
        cd.requiresDepthTexture = data->requiresDepthTexture();
        cd.requiresOpaqueTexture = data->requiresColorTexture();
        cd.postProcessEnabled = data->renderPostProcessing();
        cd.maxShadowDistance = data->renderShadows ? asset.shadowDistance : 0.0f;
        cd.antialiasing = data->antialiasing;
        cd.volumeLayerMask = data->volumeLayerMask;
        cd.clearDepth = data->clearDepth;
    } else {
        cd.requiresDepthTexture = asset.supportsCameraDepthTexture || cd.isSceneViewCamera;
        cd.requiresOpaqueTexture = asset.supportsCameraOpaqueTexture;
        cd.postProcessEnabled = false;
        cd.maxShadowDistance = asset.shadowDistance;
    }
    // Shadows never reach past the far plane: a distance of 50 with a far plane at 30 gives 30.
    // The 0 of a camera without shadows stays 0.
    cd.maxShadowDistance = std::min(cd.maxShadowDistance, camera.FarClipPlane());
    // Points into the camera's owner, so the record must not outlive that object.
    cd.volumeTrigger = &camera.Owner().GetTransform();
    cd.viewMatrix = camera.WorldToCameraMatrix();
    cd.projectionMatrix = camera.ProjectionMatrix();
    cd.resolveFinalTarget = resolveFinalTarget;
    cd.renderer = pipeline.RendererFor(camera);
    return cd;
}

// Whatever is not assigned here stays as the base camera had it: target texture, descriptor,
// render scale, shadow distance and renderer. An overlay's own renderShadows and rendererIndex
// therefore have no effect on its record.
void PipelineStackRenderer::InitOverlayData(Camera& overlay, PipelineCameraData& data, CameraData& cd) const {
    cd.camera = overlay.Self<Camera>();
    cd.renderType = CameraRenderType::Overlay;
    cd.isSceneViewCamera = false;
    // An overlay keeps its own texture flags and post-processing depth request.
    cd.requiresDepthTexture = data.requiresDepthTexture();
    cd.requiresOpaqueTexture = data.requiresColorTexture();
    cd.postProcessEnabled = data.renderPostProcessing();
    cd.antialiasing = data.antialiasing;
    cd.volumeLayerMask = data.volumeLayerMask;
    cd.clearDepth = data.clearDepth;
    cd.aspectRatio = overlay.Aspect();
    cd.volumeTrigger = &overlay.Owner().GetTransform();
    cd.viewMatrix = overlay.WorldToCameraMatrix();
    cd.projectionMatrix = overlay.ProjectionMatrix();
}

void PipelineStackRenderer::RenderStack(RenderPipeline& pipeline, Camera& baseCamera) {
    auto dataRef = baseCamera.Owner().Get<PipelineCameraData>();
    PipelineCameraData* data = dataRef.Get();
    std::vector<Ref<Camera>>* stack = data ? data->CameraStack() : nullptr;
    int32_t lastLive = -1;
    bool anyPostProcessing = data && data->renderPostProcessing();
    if (stack)
        for (size_t i = 0; i < stack->size(); ++i)
            if (IsLiveOverlay((*stack)[i])) {
                lastLive = static_cast<int32_t>(i);
                anyPostProcessing = anyPostProcessing || (*stack)[i]->Owner().Get<PipelineCameraData>()->renderPostProcessing();
            }
    const bool stacked = lastLive >= 0;

    // The base camera resolves only when no live overlay follows.
    CameraData baseData = BaseCameraData(pipeline, baseCamera, data, !stacked);
    baseData.nextIsUICamera = IsNextUICamera(stack, 0);
    baseData.isUICamera = baseCamera.Owner().CompareTag("UICamera");
    baseData.lastIsSceneCamera = false;
    pipeline.RenderSingle(baseData, anyPostProcessing);
    if (!stacked) return;

    // A live overlay was found, so the stack, and with it data, is not null from here on.
    bool running = baseData.isUICamera ? false : !data->ShotInUI;
    for (size_t i = 0; i < stack->size() && static_cast<int32_t>(i) <= lastLive; ++i) {
        // Copying the Ref and reading the size again each turn keeps the loop valid if the list is
        // edited while a camera renders.
        const Ref<Camera> overlay = (*stack)[i];
        if (!IsLiveOverlay(overlay)) continue;
        // Starts from the base record, not the previous overlay's, so one overlay's settings do
        // not leak into the next.
        CameraData cd = baseData;
        cd.nextIsUICamera = IsNextUICamera(stack, static_cast<int32_t>(i) + 1);
        cd.isUICamera = overlay->Owner().CompareTag("UICamera");
        // Once true, it stays true for the later overlays. With ShotInUI off and a UI base camera,
        // the overlays UI, scene, UI get false, true, true; with ShotInUI on, all get false.
        cd.lastIsSceneCamera = (running || !cd.isUICamera) ? !data->ShotInUI : false;
        running = cd.lastIsSceneCamera;
        InitOverlayData(*overlay, *overlay->Owner().Get<PipelineCameraData>(), cd);
        // For two live overlays followed by a disabled one, lastLive is 1, so the second overlay
        // resolves and the third is not visited.
        cd.resolveFinalTarget = static_cast<int32_t>(i) == lastLive;
        pipeline.RenderSingle(cd, anyPostProcessing);
    }
}

void PipelineStackRenderer::RenderSceneView(RenderPipeline& pipeline, Camera& camera) {
    // Null data selects the asset's texture options and turns post-processing off; with no stack,
    // the camera resolves its own image.
    pipeline.RenderSingle(BaseCameraData(pipeline, camera, nullptr, true), false);
}

}  // namespace Engine
