/*
 * Builds a glow texture by shrinking a prefiltered half-size copy of the colour target through
 * seven levels and enlarging it again through six. Render records the whole chain, leaves the
 * result bound globally and writes its settings into the final material. The caller then draws
 * with that material and calls ReleaseLastRt, because the last up level outlives Render. Apart
 * from the prefilter target, level sizes follow fixed tables and the aspect, not the resolution.
 */
#include "render/post_processing/DetailBloom.h"

#include <cmath>
#include <string>

#include "engine/pipeline/PostProcessPass.h"
#include "engine/render/SystemInfo.h"

namespace Package::CustomPPEffect {

using namespace Engine;

namespace {
// Truncation towards zero that stays defined for a degenerate shape factor (a
// target of height 1 halves to 0, and x / 0 is infinite or NaN).
int32_t Truncate(float v) {
    // The negated test also catches NaN, for which every comparison is false.
    if (!(v > 0)) return 0;
    // This is the largest float below 2 to the power 31; converting a larger one to int32_t would
    // be undefined.
    if (v >= 2147483520.0f) return 2147483520;
    return static_cast<int32_t>(v);
}
}  // namespace

DetailBloom::DetailBloom()
    : _downSamples{512, 256, 128, 64, 32, 16, 8},
      _upSamples{16, 32, 64, 128, 256, 512},
      _prefilter(ShaderIds::Get("_BloomPrefilter")) {
    Register(threshold, intensity, tint, scale, saturation, aspectRatio, ClampVal, ExposureRange, ExposureRangeVal);
    // Ids and sizes pair up by index, so both arrays must keep the same length and order.
    for (size_t i = 0; i < _downSamples.size(); ++i)
        _downRts[i] = ShaderIds::Get("_Down_" + std::to_string(_downSamples[i]));
    for (size_t i = 0; i < _upSamples.size(); ++i) _upRts[i] = ShaderIds::Get("_Up_" + std::to_string(_upSamples[i]));
}

bool DetailBloom::SupportRgb111110Float() { return !PostProcessPass::ScreenRecroding && _supportRgb111110Float; }

void DetailBloom::OnEnable() {
    _supportRgb111110Float = SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::RGB111110Float);
    VolumeComponent::OnEnable();
    // Read as scale in xy and offset in zw, the first vector turns v = 0.25 into 0.75 and the
    // second leaves it unchanged.
    _uvTransformCache = SystemInfo::GraphicsUVStartsAtTop() ? Vector4(1, -1, 0, 1) : Vector4(1, 1, 0, 0);
}

void DetailBloom::Blit(CommandBuffer& cmd, const RenderTargetId& source, const RenderTargetId& destination,
                       const Ref<Material>& material, int32_t pass) {
    cmd.SetGlobalTexture(_mainTex, source);
    // DontCare on load gives up the target's old contents, and Store keeps the result for the next
    // step to read.
    cmd.SetRenderTarget(destination, RenderBufferLoadAction::DontCare, RenderBufferStoreAction::Store,
                        RenderBufferLoadAction::DontCare, RenderBufferStoreAction::Store);
    cmd.Blit(source, destination, material, pass);
}

void DetailBloom::Render(const Ref<Material>& material, CommandBuffer& cmd, RenderingData& renderingData,
                         const RenderTargetId& sourceRt, const Ref<Material>& finalMat) {
    // Reset before the early return, so that ReleaseLastRt does not act on an id left from an
    // earlier frame.
    _lastReleaseRt = -1;
    if (!material) return;
    const RenderTextureDescriptor& desc = renderingData.cameraData.cameraTargetDescriptor;
    const int32_t W = desc.width, H = desc.height;
    cmd.BeginSample("DetailBloom");
    const float a = aspectRatio.Value();

    material->SetFloat(_threshold, threshold.Value());
    material->SetFloat(_bloomSaturation, saturation.Value());
    material->SetFloat(_scale, scale.Value());
    material->SetColor(_bloomColor, tint.Value());
    material->SetVector(_uvTransform, _uvTransformCache);
    material->SetFloat(_renderViewportScaleFactor, 1);
    material->SetFloat(_clampVal, ClampVal.Value());

    const auto pw = static_cast<int32_t>(std::floor(static_cast<float>(W) * 0.5f));
    const auto ph = static_cast<int32_t>(std::floor(static_cast<float>(H) * 0.5f));
    cmd.GetTemporaryRT(_prefilter, pw, ph, 0, FilterMode::Bilinear, desc.graphicsFormat);
    Blit(cmd, sourceRt, _prefilter, material, PREFILTER_PASS);

    const RenderTextureFormat format = SupportRgb111110Float() ? RenderTextureFormat::RGB111110Float : desc.ColorFormat();
    float sx, sy;
    // For a 1920 x 1080 target, pw is 960 and ph is 540. An aspect of 1 gives sx of about 1.78, so
    // the 512 level is 910 x 512; an aspect of 1.5 gives sy = 0.5 * 540 / 960 = 0.28125, so it is
    // 512 x 144, both before MinSize.
    if (a > 1) {
        sx = 1;
        sy = (2 - a) * static_cast<float>(ph) / static_cast<float>(pw);
    } else {
        sx = a * static_cast<float>(pw) / static_cast<float>(ph);
        sy = 1;
    }
    auto allocate = [&](int32_t nameId, int32_t size) {
        const float s = static_cast<float>(size);
        cmd.GetTemporaryRT(nameId, MinSize(Truncate(sx * s)), MinSize(Truncate(sy * s)), 0,
                           FilterMode::Bilinear, format);
    };

    int32_t previous = _prefilter;
    for (size_t i = 0; i < _downRts.size(); ++i) {
        allocate(_downRts[i], _downSamples[i]);
        Blit(cmd, previous, _downRts[i], material, DOWN_SAMPLE_PASS);
        previous = _downRts[i];
    }
    previous = _downRts.back();
    const size_t downs = _downRts.size();
    for (size_t j = 0; j < _upRts.size(); ++j) {
        allocate(_upRts[j], _upSamples[j]);
        // The index pairs levels of equal size: j = 0 binds index 5, the 16 level, and j = 5 binds
        // index 0, the 512 level. The 8 level is left out because it is the first source.
        cmd.SetGlobalTexture(_bloomTex, _downRts[downs - 2 - j]);
        Blit(cmd, previous, _upRts[j], material, UP_SAMPLE_PASS);
        previous = _upRts[j];
    }

    if (finalMat) {
        finalMat->EnableKeyword("_USE_BLOOM");
        finalMat->SetVector(_bloomSettings, Vector4(0.5f, intensity.Value(), 0, 0));
        finalMat->SetColor(_bloomColor, tint.Value());
    }
    // Replaces the down level bound by the last up step with the finished result.
    cmd.SetGlobalTexture(_bloomTex, previous);
    if (finalMat) {
        // The override flag decides, not the value, so overriding ExposureRange with its default
        // still turns the keyword on.
        finalMat->SetKeyword("_USE_EXPOSURE", ExposureRange.overrideState);
        finalMat->SetFloat(_bloomExposure, ExposureRange.Value());
        finalMat->SetFloat(_exposureVal, ExposureRangeVal.Value());
    }

    for (int32_t id : _downRts) cmd.ReleaseTemporaryRT(id);
    // Stops one short, because the final draw still needs the last up level; its id is kept for
    // ReleaseLastRt.
    for (size_t j = 0; j + 1 < _upRts.size(); ++j) cmd.ReleaseTemporaryRT(_upRts[j]);
    _lastReleaseRt = _upRts.back();
    cmd.ReleaseTemporaryRT(_prefilter);
    cmd.EndSample("DetailBloom");
}

void DetailBloom::ReleaseLastRt(CommandBuffer& cmd) {
    // An id of -1 means that Render stopped for want of a material and allocated nothing.
    if (_lastReleaseRt != -1) cmd.ReleaseTemporaryRT(_lastReleaseRt);
}

}  // namespace Package::CustomPPEffect
