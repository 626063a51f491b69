/*
 * Runs test frames on the engine's runtime and gathers the violations reported by the frame
 * capture into one list per test. Tick drains the capture before and after each engine frame;
 * TearDown drains it once more and fails the test if the list is not empty. These calls share a
 * frame number and a count of entries already read, which keep a violation from being gathered
 * twice. The other methods build cameras, shaders and mesh renderers in the runtime and look up
 * captured cameras.
 */
#include "support/RenderTest.h"

#include <any>

#include "engine/SceneObject.h"
#include "engine/render/Mesh.h"

namespace Kovra::Testing {

using namespace Engine;

RenderTest::RenderTest() {
    graphics_ = &runtime().Service<GraphicsService>();
    graphics_->SetCaptureEnabled(true);
    pipeline_ = &runtime().Service<RenderPipeline>();
    pipeline_->SetAsset(std::make_shared<PipelineAsset>());
}

RenderTest::~RenderTest() = default;

void RenderTest::TearDown() {
    Collect();
    EXPECT_TRUE(violations_.empty()) << "checker violations:\n" << Describe(violations_);
}

PipelineRenderer& RenderTest::UseRenderer(PipelineRendererData data) {
    // The whole list is replaced, so a reference taken from renderer() earlier should not be used
    // after this call.
    asset().renderers = {std::make_shared<PipelineRenderer>(std::move(data))};
    return renderer();
}

void RenderTest::Collect() {
    const auto& cap = graphics_->Capture();
    // A new frame number restarts reading at 0. Within one frame only the tail is copied: with 2
    // entries read and 5 present, entries 2 to 4 are appended.
    if (cap.Frame() != collectedFrame_) {
        collectedFrame_ = cap.Frame();
        collectedCount_ = 0;
    }
    const auto& found = cap.Violations();
    for (size_t i = collectedCount_; i < found.size(); ++i) violations_.push_back(found[i]);
    collectedCount_ = found.size();
}

void RenderTest::Tick(double dt) {
    Collect();  // what happened between frames
    // The qualified name reaches the base class; a plain Tick would call this method again without
    // end.
    EngineTest::Tick(dt);
    Collect();
}

void RenderTest::RunFrames(int count, double dt) {
    for (int i = 0; i < count; ++i) Tick(dt);
}

std::vector<Violation> RenderTest::TakeViolations() {
    Collect();
    auto out = std::move(violations_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly before collecting
    // goes on.
    violations_.clear();
    return out;
}

std::string RenderTest::Describe(const std::vector<Violation>& violations) {
    std::string out;
    for (const auto& v : violations)
        out += std::string(EnumName(v.kind)) + " [" + v.camera + "] " + v.detail + "\n";
    return out;
}

RenderTest::CameraRig RenderTest::MakeCamera(const std::string& name, const std::string& tag, bool withData) {
    CameraRig rig;
    rig.object = runtime().CreateObject(name);
    rig.object->SetTag(tag);
    rig.camera = rig.object->Add<Camera>();
    if (withData) rig.data = rig.object->Add<PipelineCameraData>();
    return rig;
}

Ref<Shader> RenderTest::MakeShader(const std::string& name, const std::vector<std::string>& passTags,
                                   int32_t renderQueue) {
    std::vector<ShaderPass> passes;
    for (size_t i = 0; i < passTags.size(); ++i) passes.push_back({"Pass" + std::to_string(i), passTags[i]});
    return Shader::Create(name, std::move(passes), renderQueue);
}

Ref<MeshRenderer> RenderTest::MakeRenderer(const std::string& name, int32_t layer, std::vector<Ref<Material>> materials,
                                           int32_t subMeshes, const Ref<SceneObject>& parent) {
    auto object = runtime().CreateObject(name);
    if (parent) object->SetParent(parent);
    object->SetLayer(layer);
    object->Add<MeshFilter>()->SetSharedMesh(Mesh::WithSubMeshes(subMeshes, name + "Mesh"));
    auto r = object->Add<MeshRenderer>();
    r->SetSharedMaterials(std::move(materials));
    return r;
}

const CameraData& RenderTest::DataOf(const CapturedCamera& camera) {
    // Throws std::bad_any_cast if the camera holds no CameraData. The reference points into
    // `camera` and must not outlive it.
    return std::any_cast<const CameraData&>(camera.cameraData);
}

const CapturedCamera& RenderTest::Rendered(const std::string& cameraName) {
    const CapturedCamera* c = capture().Camera(cameraName);
    if (!c) {
        ADD_FAILURE() << "camera \"" << cameraName << "\" was not rendered this frame";
        // ADD_FAILURE records the failure but does not leave the method, so a reference is still
        // due; a static object outlives the call.
        static const CapturedCamera empty;
        return empty;
    }
    return *c;
}

}  // namespace Kovra::Testing
