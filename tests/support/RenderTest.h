#pragma once
// A fresh runtime with the recording renderer's capture on and our render pipeline
// with one forward renderer (no features unless a test adds them). Frames run
// through Tick/RunFrames here collect the checker's violations; a test ends with
// none unless it expects some (ExpectViolations / TakeViolations).
#include <memory>
#include <string>
#include <vector>

#include "engine/pipeline/PipelineAsset.h"
#include "engine/pipeline/PipelineCameraData.h"
#include "engine/pipeline/PipelineRenderer.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/pipeline/RenderingData.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/GraphicsService.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "support/EngineTest.h"

namespace Kovra::Testing {

class RenderTest : public EngineTest {
protected:
    RenderTest();
    ~RenderTest() override;
    void TearDown() override;

    Engine::GraphicsService& graphics() { return *graphics_; }
    Engine::RenderPipeline& pipeline() { return *pipeline_; }
    Engine::PipelineAsset& asset() { return pipeline_->Asset(); }
    Engine::PipelineRenderer& renderer() { return *asset().renderers.front(); }
    // The current (last rendered) frame.
    const Engine::FrameCapture& capture() { return graphics_->Capture(); }
    // Replaces the asset's renderers with one made from `data` (features included).
    Engine::PipelineRenderer& UseRenderer(Engine::PipelineRendererData data);

    void Tick(double dt = 1.0 / 60);
    void RunFrames(int count, double dt = 1.0 / 60);

    struct CameraRig {
        Engine::Ref<Engine::SceneObject> object;
        Engine::Ref<Engine::Camera> camera;
        Engine::Ref<Engine::PipelineCameraData> data;  // none without data
    };
    CameraRig MakeCamera(const std::string& name, const std::string& tag = "Untagged", bool withData = true);
    // A shader with one pass per tag ("" for an untagged pass).
    Engine::Ref<Engine::Shader> MakeShader(const std::string& name, const std::vector<std::string>& passTags,
                                           int32_t renderQueue = Engine::Shader::kGeometryQueue);
    // A mesh renderer with a mesh of `subMeshes` sub-meshes and these shared materials.
    Engine::Ref<Engine::MeshRenderer> MakeRenderer(const std::string& name, int32_t layer,
                                                   std::vector<Engine::Ref<Engine::Material>> materials,
                                                   int32_t subMeshes = 1,
                                                   const Engine::Ref<Engine::SceneObject>& parent = {});

    static const Engine::CameraData& DataOf(const Engine::CapturedCamera& camera);
    // The first rendering of the named camera in the current frame; fails the test when absent.
    const Engine::CapturedCamera& Rendered(const std::string& cameraName);
    bool WasRendered(const std::string& cameraName) { return capture().Camera(cameraName) != nullptr; }

    // Violations collected so far (and forgets them).
    std::vector<Engine::Violation> TakeViolations();
    static std::string Describe(const std::vector<Engine::Violation>& violations);

private:
    void Collect();
    Engine::GraphicsService* graphics_;
    Engine::RenderPipeline* pipeline_;
    std::vector<Engine::Violation> violations_;
    int64_t collectedFrame_ = -1;
    size_t collectedCount_ = 0;
};

}  // namespace Kovra::Testing
