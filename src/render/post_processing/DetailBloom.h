#pragma once
// The glow of the custom post-processing. Active while the process-wide switch
// is on, its active flag is set and the intensity is above 0. Render records a
// half-resolution prefilter (in the camera target's graphics format), seven
// downsampling steps and six upsampling steps into targets of fixed table sizes
// shaped by aspectRatio (at least 4 texels a side), each upsampling step reading
// the downsampled level of its size as "_BloomTex". It leaves the last (512)
// target bound as "_BloomTex" and allocated, for the final draw; ReleaseLastRt
// releases it afterwards. The chain uses the packed RGB111110 float format unless
// a screen recording runs or the device lacks it (read at every enable).
#include <array>
#include <cstdint>

#include "engine/Ref.h"
#include "engine/Vector.h"
#include "engine/pipeline/RenderingData.h"
#include "engine/pipeline/VolumeComponent.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTargetId.h"

namespace Package::CustomPPEffect {

class DetailBloom : public Engine::VolumeComponent {
public:
    static inline bool GlobalEnable = true;

    Engine::MinFloatParameter threshold{0.9f, 0};
    Engine::MinFloatParameter intensity{0, 0};
    Engine::ColorParameter tint{Engine::Color::White()};
    Engine::ClampedFloatParameter scale{1, 0, 5};
    Engine::ClampedFloatParameter saturation{1, -1, 1};
    Engine::ClampedFloatParameter aspectRatio{1, 0, 2};
    Engine::MinFloatParameter ClampVal{10, 0};
    Engine::MinFloatParameter ExposureRange{8, 0};
    Engine::ClampedFloatParameter ExposureRangeVal{0.3f, 0, 1};

    bool IsActive() const override { return GlobalEnable && active && intensity.Value() > 0; }
    bool IsTileCompatible() const override { return false; }

    void Render(const Engine::Ref<Engine::Material>& material, Engine::CommandBuffer& cmd,
                Engine::RenderingData& renderingData, const Engine::RenderTargetId& sourceRt,
                const Engine::Ref<Engine::Material>& finalMat);
    void ReleaseLastRt(Engine::CommandBuffer& cmd);
    static void Blit(Engine::CommandBuffer& cmd, const Engine::RenderTargetId& source,
                     const Engine::RenderTargetId& destination, const Engine::Ref<Engine::Material>& material,
                     int32_t pass);

    // The target left for the final draw, or -1.
    int32_t LastReleaseRt() const { return _lastReleaseRt; }
    const Engine::Vector4& UvTransform() const { return _uvTransformCache; }
    static bool SupportsPackedFloat() { return _supportRgb111110Float; }

protected:
    void OnEnable() override;

private:
    friend void RegisterCustomPostProcessVolumes();
    DetailBloom();

    static int32_t MinSize(int32_t size) { return size < 5 ? 4 : size; }
    static bool SupportRgb111110Float();

    static inline const int32_t _scale = Engine::ShaderIds::Get("_Scale");
    static inline const int32_t _threshold = Engine::ShaderIds::Get("_Threshold");
    static inline const int32_t _bloomTex = Engine::ShaderIds::Get("_BloomTex");
    static inline const int32_t _bloomSettings = Engine::ShaderIds::Get("_Bloom_Settings");
    static inline const int32_t _bloomColor = Engine::ShaderIds::Get("_Bloom_Color");
    static inline const int32_t _renderViewportScaleFactor = Engine::ShaderIds::Get("_RenderViewportScaleFactor");
    static inline const int32_t _uvTransform = Engine::ShaderIds::Get("_UVTransform");
    static inline const int32_t _bloomSaturation = Engine::ShaderIds::Get("_BloomSaturation");
    static inline const int32_t _clampVal = Engine::ShaderIds::Get("_ClampVal");
    static inline const int32_t _bloomExposure = Engine::ShaderIds::Get("_Bloom_Exposure");
    static inline const int32_t _exposureVal = Engine::ShaderIds::Get("_Bloom_Exposure_Val");
    static constexpr int32_t PREFILTER_PASS = 0;
    static constexpr int32_t DOWN_SAMPLE_PASS = 1;
    static constexpr int32_t UP_SAMPLE_PASS = 2;

    std::array<int32_t, 7> _downSamples;
    std::array<int32_t, 6> _upSamples;
    int32_t _prefilter;
    std::array<int32_t, 7> _downRts{};
    std::array<int32_t, 6> _upRts{};
    int32_t _lastReleaseRt = -1;
    Engine::Vector4 _uvTransformCache;
    static inline bool _supportRgb111110Float = false;
    static inline const int32_t _mainTex = Engine::ShaderIds::Get("_MainTex");
};

}  // namespace Package::CustomPPEffect
