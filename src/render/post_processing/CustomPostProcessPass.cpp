/*
 * Applies the custom effects in one full-screen composite: each active effect leaves its keywords
 * and values in a shared final material, and a single draw uses them all. Setup reads the handles
 * stored by an earlier OnCameraSetup, OnCameraSetup refreshes them, and Execute records through
 * Render and submits the buffer. Each use locks the weak handles again and treats an expired one
 * as an inactive effect.
 */
#include "render/post_processing/CustomPostProcessPass.h"

#include "engine/pipeline/CommandBufferPool.h"
#include "engine/pipeline/PostProcessPass.h"
#include "engine/pipeline/VolumeManager.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SystemInfo.h"
#include "render/post_processing/CustomPostRendererFeature.h"
#include "render/post_processing/DeepFog.h"
#include "render/post_processing/DetailBloom.h"
#include "render/post_processing/RunTimeUtil.h"
#include "render/post_processing/WarFog.h"

namespace Package::CustomPPEffect {

using namespace Engine;

CustomPostProcessPass::CustomPostProcessPass() {
    renderPassEvent = RenderPassEvent::AfterRenderingTransparents;
    SetProfilingName(RENDER_POST_TAG);
    // Held in a static because the static GetFormat reads it; until a pass has been constructed it
    // is false and GetFormat returns its default.
    _supportRgb111110Float = SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::RGB111110Float);
}

bool CustomPostProcessPass::SupportRgb111110Float() {
    return !PostProcessPass::ScreenRecroding && _supportRgb111110Float;
}

RenderTextureFormat CustomPostProcessPass::GetFormat(RenderTextureFormat defaultFormat) {
    return SupportRgb111110Float() ? RenderTextureFormat::RGB111110Float : defaultFormat;
}

void CustomPostProcessPass::Setup(RenderPassEvent event, const RenderTargetId& source, RenderingData& renderingData) {
    renderPassEvent = event;
    _colorAttachment = source;
    const auto deep = _deepFog.lock();
    const auto war = _warFog.lock();
    if ((deep && deep->IsActive()) || (war && war->IsActive()))
        renderingData.cameraData.postProcessingRequiresDepthTexture = true;
}

void CustomPostProcessPass::OnCameraSetup(CommandBuffer& cmd, RenderingData& renderingData) {
    RenderPass::OnCameraSetup(cmd, renderingData);
    auto& stack = VolumeManager::Instance().Stack();
    _detailBloom = stack.GetComponentHandle<DetailBloom>();
    _deepFog = stack.GetComponentHandle<DeepFog>();
    _warFog = stack.GetComponentHandle<WarFog>();
}

void CustomPostProcessPass::Execute(RenderContext& context, RenderingData& renderingData) {
    auto cmd = CommandBufferPool::Get(RENDER_POST_TAG);
    Render(*cmd, renderingData);
    context.ExecuteCommandBuffer(*cmd);
    // The buffer goes back only after the context has taken its commands, since the pool may then
    // hand it out again.
    CommandBufferPool::Release(cmd);
}

void CustomPostProcessPass::Render(CommandBuffer& cmd, RenderingData& renderingData) {
    if (!renderingData.cameraData.postProcessEnabled) return;
    // The locked pointers keep the components alive until recording ends, even if their stack
    // drops them meanwhile.
    const auto deepFog = _deepFog.lock();
    const auto detailBloom = _detailBloom.lock();
    const auto warFog = _warFog.lock();
    const bool deep = deepFog && deepFog->IsActive();
    const bool bloom = detailBloom && detailBloom->IsActive();
    const bool war = warFog && warFog->IsActive();
    if (!deep && !bloom && !war) return;
    if (!feature) return;
    const Ref<Material> finalMat = feature->CustomFinalMat();
    if (!finalMat) return;
    // Only the keywords of the effects active in this camera and frame stay on.
    finalMat->SetShaderKeywords({});

    // The effects must follow the keyword clearing above, because each one switches its own
    // keywords on again.
    if (bloom) detailBloom->Render(feature->DetailBloomMat(), cmd, renderingData, _colorAttachment, finalMat);
    if (deep) deepFog->Render(finalMat, renderingData);
    if (war) warFog->Render(finalMat, renderingData);

    const RenderTextureDescriptor& desc = renderingData.cameraData.cameraTargetDescriptor;
    cmd.GetTemporaryRT(_TempTarget, desc.width, desc.height, 0, FilterMode::Bilinear, GetFormat(desc.ColorFormat()));
    // The draw below writes to the colour target, so it has to read the scene from this copy.
    cmd.Blit(_colorAttachment, _TempTarget);
    RunTimeUtil::BlitFullscreenTriangle(cmd, _TempTarget, _colorAttachment, finalMat, 0);
    cmd.ReleaseTemporaryRT(_TempTarget);
    // The bloom result stays bound for the draw above, so its release has to come after it.
    if (bloom) detailBloom->ReleaseLastRt(cmd);
}

}  // namespace Package::CustomPPEffect
