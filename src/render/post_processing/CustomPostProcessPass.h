#pragma once
// The one pass of the custom post-processing, shared by every camera. Per
// camera: Setup (from the feature) takes the colour target and asks for the
// camera depth texture when a fog fetched at the latest camera setup is active
// (so the request lags a frame at first, and follows an earlier camera's fogs
// when cameras blend different stacks; it is never cleared); OnCameraSetup
// fetches bloom, deep fog and war fog from the current volume stack; Execute
// records into a pooled "CustomPost" buffer: the final material's keywords
// cleared, bloom, deep fog, war fog, a copy of the colour target into a
// temporary, one full-screen triangle with the final material back into the
// colour target, and the releases.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/pipeline/RenderPass.h"
#include "engine/pipeline/RenderingData.h"
#include "engine/render/RenderTargetId.h"
#include "engine/render/ShaderIds.h"
#include "engine/render/TextureFormats.h"

namespace Package::CustomPPEffect {

class CustomPostRendererFeature;
class DetailBloom;
class DeepFog;
class WarFog;

class CustomPostProcessPass : public Engine::RenderPass {
public:
    static inline const int32_t _TempTarget = Engine::ShaderIds::Get("CustomPostProcessPass");

    CustomPostProcessPass();

    CustomPostRendererFeature* feature = nullptr;

    void Setup(Engine::RenderPassEvent event, const Engine::RenderTargetId& source,
               Engine::RenderingData& renderingData);
    void OnCameraSetup(Engine::CommandBuffer& cmd, Engine::RenderingData& renderingData) override;
    void Execute(Engine::RenderContext& context, Engine::RenderingData& renderingData) override;

    // The packed RGB111110 float format while it may be used, else `defaultFormat`.
    static Engine::RenderTextureFormat GetFormat(Engine::RenderTextureFormat defaultFormat);

    const Engine::RenderTargetId& ColorAttachment() const { return _colorAttachment; }
    // The components fetched at the latest camera setup; null before one, or once their stack dropped them.
    DetailBloom* FetchedBloom() const { return _detailBloom.lock().get(); }
    DeepFog* FetchedDeepFog() const { return _deepFog.lock().get(); }
    WarFog* FetchedWarFog() const { return _warFog.lock().get(); }

private:
    static inline const std::string RENDER_POST_TAG = "CustomPost";
    static bool SupportRgb111110Float();
    void Render(Engine::CommandBuffer& cmd, Engine::RenderingData& renderingData);

    Engine::RenderTargetId _colorAttachment;
    // Weak: a stack may drop its components (recreated, or its camera gone) between frames.
    std::weak_ptr<DetailBloom> _detailBloom;
    std::weak_ptr<DeepFog> _deepFog;
    std::weak_ptr<WarFog> _warFog;
    static inline bool _supportRgb111110Float = false;
};

}  // namespace Package::CustomPPEffect
