#include "support/PostProcessTest.h"

#include "engine/SceneObject.h"
#include "engine/pipeline/PostProcessPass.h"

namespace Kovra::Testing {

using namespace Engine;
using namespace Package::CustomPPEffect;

PostProcessTest::PostProcessTest() {
    finalShader = MakeShader("Custom/Final", {""});
    bloomShader = MakeShader("Custom/DetailBloom", {"", "", ""});
    UseFeature();
    main = MakeCamera("Main", "MainCamera");
    main.data->SetRenderPostProcessing(true);
    volume = AddVolume("Volume", 0);
}

PostProcessTest::~PostProcessTest() {
    PostProcessPass::ScreenRecroding = false;
    DetailBloom::GlobalEnable = true;
}

CustomPostRendererFeature& PostProcessTest::UseFeature(bool withFinal, bool withBloom) {
    feature_ = std::make_shared<CustomPostRendererFeature>();
    if (withFinal) feature_->CustomFinal = finalShader;
    if (withBloom) feature_->DetailBloom = bloomShader;
    PipelineRendererData data;
    data.features = {feature_};
    UseRenderer(std::move(data));
    return *feature_;
}

Ref<Volume> PostProcessTest::AddVolume(const std::string& name, int32_t layer) {
    auto object = runtime().CreateObject(name);
    object->SetLayer(layer);
    auto v = object->Add<Volume>();
    v->sharedProfile = VolumeProfile::Create(name);
    // The feature registered the types when the renderer took it.
    v->sharedProfile->Add<DeepFog>();
    v->sharedProfile->Add<WarFog>();
    v->sharedProfile->Add<DetailBloom>();
    return v;
}

DeepFog& PostProcessTest::deepFog() { return *profile().TryGet<DeepFog>(); }
WarFog& PostProcessTest::warFog() { return *profile().TryGet<WarFog>(); }
DetailBloom& PostProcessTest::bloom() { return *profile().TryGet<DetailBloom>(); }

std::vector<const CapturedCommand*> PostProcessTest::PassCommands(const std::string& cameraName) {
    std::vector<const CapturedCommand*> out;
    const CapturedCamera* cam = capture().Camera(cameraName);
    if (!cam) return out;
    const int32_t pass = cam->PassIndex("CustomPostProcessPass");
    if (pass < 0) return out;
    for (const auto& c : cam->commands)
        if (c.pass == pass) out.push_back(&c);
    return out;
}

const CapturedCommand* PostProcessTest::FinalDraw(const std::string& cameraName) {
    for (const auto* c : PassCommands(cameraName))
        if (std::holds_alternative<DrawMeshCmd>(c->command)) return c;
    return nullptr;
}

std::vector<std::string> PostProcessTest::FinalKeywords(const std::string& cameraName) {
    const auto* draw = FinalDraw(cameraName);
    return draw && draw->snapshot ? draw->snapshot->materialKeywords : std::vector<std::string>{};
}

}  // namespace Kovra::Testing
