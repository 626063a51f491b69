/*
 * Drives the rendering of a frame: Render collects and sorts the base cameras, then hands each to
 * the stack renderer, which calls back into RenderSingle for every camera it draws. RenderSingle
 * blends volumes, culls, fills the shared rendering data and runs the renderer, in that order,
 * because each step reads what the previous ones left. The culling results and rendering data are
 * members overwritten per camera, so they describe only the latest one.
 */
#include "engine/pipeline/RenderPipeline.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/pipeline/Bloom.h"
#include "engine/pipeline/CommandBufferPool.h"
#include "engine/pipeline/DepthOfField.h"
#include "engine/pipeline/PipelineCameraData.h"
#include "engine/pipeline/PipelineRenderer.h"
#include "engine/pipeline/VolumeManager.h"
#include "engine/render/Light.h"
#include "engine/render/SystemInfo.h"

namespace Engine {

RenderPipeline::RenderPipeline(Runtime& runtime)
    : RuntimeService(runtime), graphics_(runtime.Service<GraphicsService>()), context_(graphics_) {
    VolumeManager::RegisterComponentType<Bloom>("Post-processing/Bloom");
    VolumeManager::RegisterComponentType<DepthOfField>("Post-processing/Depth Of Field");
    bases_.reserve(16);
}

RenderPipeline::~RenderPipeline() = default;

RenderPipeline& RenderPipeline::Current() { return Runtime::Current().Service<RenderPipeline>(); }

PipelineAsset& RenderPipeline::Asset() {
    // Created on first use, so a pipeline that was given no asset runs with a default one.
    if (!asset_) asset_ = std::make_shared<PipelineAsset>();
    return *asset_;
}

PipelineRenderer* RenderPipeline::RendererFor(const Camera& camera) {
    auto data = camera.Owner().Get<PipelineCameraData>();
    return Asset().GetRenderer(data ? data->rendererIndex : -1);
}

void RenderPipeline::Render() {
    Asset();
    bases_.clear();
    for (Camera* c : graphics_.EnabledCameras()) {
        auto data = c->Owner().Get<PipelineCameraData>();
        // Overlay cameras are skipped here; they are drawn as part of their base camera's stack.
        if (!data || data->RenderType() == CameraRenderType::Base) bases_.push_back(c);
    }
    // Stable insertion by depth: cameras of one depth keep their enabling order.
    for (size_t i = 1; i < bases_.size(); ++i) {
        Camera* c = bases_[i];
        size_t j = i;
        // The strict comparison is what keeps ties in order: depths 1, 0, 1 become 0, 1, 1 with
        // the first camera of depth 1 still ahead of the second.
        while (j > 0 && bases_[j - 1]->Depth() > c->Depth()) {
            bases_[j] = bases_[j - 1];
            --j;
        }
        bases_[j] = c;
    }
    for (Camera* base : bases_) GetRuntime().Guarded([&] { stacks_.RenderStack(*this, *base); }, base);
    // The count is taken once, so views added while rendering wait for the next frame; the second
    // test in the loop stops it if the list shrinks.
    const size_t sceneViews = graphics_.SceneViewCameras().size();
    for (size_t i = 0; i < sceneViews && i < graphics_.SceneViewCameras().size(); ++i) {
        Camera* view = graphics_.SceneViewCameras()[i];
        GetRuntime().Guarded([&] { stacks_.RenderSceneView(*this, *view); }, view);
    }
}

int32_t RenderPipeline::MainLightIndex() const {
    const auto& lights = culling_.visibleLights;
    const auto& sun = graphics_.Sun();
    // A visible directional sun wins whatever its intensity. If it was culled or is of another
    // type, the brightest light is searched for instead.
    if (sun)
        for (size_t i = 0; i < lights.size(); ++i)
            if (lights[i].light == sun && lights[i].lightType == LightType::Directional) return static_cast<int32_t>(i);
    int32_t best = -1;
    // Starting below zero lets a light of intensity 0 still be chosen. Among equals the first
    // wins: intensities 0.5, 2, 2 give index 1, and no directional light gives -1.
    float brightest = -1;
    for (size_t i = 0; i < lights.size(); ++i) {
        if (lights[i].lightType != LightType::Directional || !lights[i].light) continue;
        const float intensity = lights[i].light->Intensity();
        if (intensity > brightest) {
            brightest = intensity;
            best = static_cast<int32_t>(i);
        }
    }
    return best;
}

void RenderPipeline::RenderSingle(CameraData cameraData, bool anyPostProcessing) {
    Camera& camera = *cameraData.camera;
    PipelineAsset& asset = Asset();
    PipelineRenderer* renderer = cameraData.renderer;
    // Returns before any shared state is touched, so the previous camera's results stay in place.
    if (!renderer) return;

    auto data = camera.Owner().Get<PipelineCameraData>();
    auto& volumes = VolumeManager::Instance();
    VolumeStack* stack = data && data->volumeStack ? data->volumeStack.get() : &volumes.DefaultStack();
    // Made current before the passes run, since they look their effects up through the manager's
    // current stack.
    volumes.SetStack(stack);
    // This has to read cameraData before it is moved into the rendering data below.
    volumes.Update(*stack, cameraData.volumeTrigger, cameraData.volumeLayerMask);

    culling_.Cull(camera);
    // Runs before the lights are chosen and counted, so the main light index refers to the
    // replaced results.
    if (cullingOverride_) cullingOverride_(camera, culling_);

    RenderingData& rd = renderingData_;
    rd.cullResults = &culling_;
    rd.cameraData = std::move(cameraData);
    // The record is reused between cameras; starting from fresh light data, and fresh shadow data
    // below, keeps the last camera's values out.
    rd.lightData = LightData();
    rd.lightData.visibleLights = &culling_.visibleLights;
    rd.lightData.mainLightIndex = MainLightIndex();
    // Three visible lights leave two additional ones with a main light, and three without.
    rd.lightData.additionalLightsCount =
        static_cast<int32_t>(culling_.visibleLights.size()) - (rd.lightData.mainLightIndex >= 0 ? 1 : 0);

    const int32_t main = rd.lightData.mainLightIndex;
    // The test main >= 0 must precede the indexing, as -1 cast to size_t would be far out of
    // range.
    const bool mainLightCastsShadows = rd.cameraData.maxShadowDistance > 0 && main >= 0 &&
                                       culling_.visibleLights[static_cast<size_t>(main)].light &&
                                       culling_.visibleLights[static_cast<size_t>(main)].light->Shadows() !=
                                           LightShadows::None;
    rd.shadowData = ShadowData();
    rd.shadowData.supportsMainLightShadows =
        SystemInfo::SupportsShadows() && asset.supportsMainLightShadows && mainLightCastsShadows;
    rd.shadowData.mainLightShadowmapWidth = asset.mainLightShadowmapResolution;
    rd.shadowData.mainLightShadowmapHeight = asset.mainLightShadowmapResolution;
    rd.shadowData.mainLightShadowCascadesCount = asset.shadowCascadeCount;
    rd.shadowData.mainLightShadowCascadesSplit = asset.cascadeSplit;
    rd.shadowData.mainLightShadowCascadeBorder = asset.cascadeBorder;
    rd.postProcessingEnabled = anyPostProcessing;
    rd.useUILineToSRGB = asset.useUILineToSRGB();

    context_.BeginCamera(camera.Id(), camera.Owner().Name());
    renderer->Setup(context_, rd);
    renderer->Execute(context_, rd);
    // Copied after Execute, so the capture includes what features and passes changed in the camera
    // data.
    if (auto* captured = graphics_.Capture().Current()) captured->cameraData = rd.cameraData;
    context_.Submit();
    context_.EndCamera(CommandBufferPool::Current().Outstanding());
    // Only the last camera of a stack closes it; the earlier ones leave the stack's targets alive
    // for the next.
    if (rd.cameraData.resolveFinalTarget) context_.EndStack();
}

}  // namespace Engine
