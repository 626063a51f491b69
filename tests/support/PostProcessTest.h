#pragma once
// A render test with the custom post-processing: a renderer holding a
// CustomPostRendererFeature with a one-pass final shader and a three-pass bloom
// shader, a camera "Main" with post-processing on, and a global volume whose
// profile holds the three effects, none overridden (so all inactive).
#include <memory>
#include <string>
#include <vector>

#include "engine/pipeline/Volume.h"
#include "render/post_processing/CustomPostRendererFeature.h"
#include "render/post_processing/DeepFog.h"
#include "render/post_processing/DetailBloom.h"
#include "render/post_processing/WarFog.h"
#include "support/RenderTest.h"

namespace Kovra::Testing {

class PostProcessTest : public RenderTest {
protected:
    PostProcessTest();
    ~PostProcessTest() override;

    // A new renderer with a new feature (shaders as given; none leaves a reference unset).
    Package::CustomPPEffect::CustomPostRendererFeature& UseFeature(bool finalShader = true, bool bloomShader = true);
    Package::CustomPPEffect::CustomPostRendererFeature& feature() { return *feature_; }

    // The profile's effects (a volume's settings, before blending).
    Package::CustomPPEffect::DeepFog& deepFog();
    Package::CustomPPEffect::WarFog& warFog();
    Package::CustomPPEffect::DetailBloom& bloom();
    Engine::VolumeProfile& profile() { return *volume->sharedProfile; }

    // A global volume on `layer` with a profile of its own holding the three effects.
    Engine::Ref<Engine::Volume> AddVolume(const std::string& name, int32_t layer);

    // The custom pass's commands for the named camera this frame (empty when the pass did not run).
    std::vector<const Engine::CapturedCommand*> PassCommands(const std::string& cameraName = "Main");
    // The final full-screen draw of the named camera, or null.
    const Engine::CapturedCommand* FinalDraw(const std::string& cameraName = "Main");
    std::vector<std::string> FinalKeywords(const std::string& cameraName = "Main");

    CameraRig main;
    Engine::Ref<Engine::Volume> volume;
    Engine::Ref<Engine::Shader> finalShader;
    Engine::Ref<Engine::Shader> bloomShader;

private:
    std::shared_ptr<Package::CustomPPEffect::CustomPostRendererFeature> feature_;
};

}  // namespace Kovra::Testing
