// One frame of our render pipeline (8 cameras in 2 stacks, 64 shown passes on
// varied layers) with the capture off and on, counting heap allocations per frame;
// and the render-feature registry's per-camera filtering against a plain loop that
// does the same layer lookup and bit test per pass.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

#include "engine/Runtime.h"
#include "engine/pipeline/PipelineCameraData.h"
#include "engine/pipeline/PipelineRenderer.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsService.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "render/CommandBufferPass.h"
#include "render/CustomRenderFeature.h"

// Counting replacements of the global allocation functions; the compiler cannot see
// that they pair malloc with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// A running total for the whole process, so readers subtract a value taken earlier. It is atomic
// because other threads may allocate too; relaxed order is enough for a plain count.
std::atomic<size_t> allocations{0};

std::string Numbered(const char* prefix, int i) {
    std::string name(prefix);
    name += std::to_string(i);
    return name;
}
}  // namespace

// malloc(0) may return null, which would look like exhaustion, so a request for 0 bytes asks for
// 1. The library's default array new calls this function, so arrays are counted too; over-aligned
// allocations are not.
void* operator new(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

using namespace Engine;
using Package::RenderExtension::CommandBufferPass;
using Package::RenderExtension::CustomRenderFeature;

// Carries only its event, so running it costs the pipeline's own handling and nothing more.
class NoOpPass : public RenderPass {
public:
    explicit NoOpPass(RenderPassEvent evt) { renderPassEvent = evt; }
    void Execute(RenderContext&, RenderingData&) override {}
};

RuntimeOptions QuietOptions() {
    RuntimeOptions options;
    options.captureLog = false;
    return options;
}

struct Scene {
    explicit Scene(bool capture) : runtime(QuietOptions()) {
        runtime.Service<GraphicsService>().SetCaptureEnabled(capture);
        auto& pipeline = runtime.Service<RenderPipeline>();
        PipelineRendererData data;
        // BM_RegistryFilterPerCamera casts the first feature of this renderer to
        // CustomRenderFeature, so this one must stay first.
        data.features = {std::make_shared<CustomRenderFeature>()};
        pipeline.SetAsset(std::make_shared<PipelineAsset>(
            std::vector<std::shared_ptr<PipelineRenderer>>{std::make_shared<PipelineRenderer>(std::move(data))}));
        auto shader = Shader::Create("Lit", {{"Forward", "PipelineForward"}, {"Extra", "Custom3"}});
        auto material = Material::Create(shader);
        for (int i = 0; i < 32; ++i) {
            auto o = runtime.CreateObject(Numbered("R", i));
            // Layers 0 to 7, four objects on each.
            o->SetLayer(i % 8);
            o->Add<MeshFilter>()->SetSharedMesh(Mesh::WithSubMeshes(1));
            o->Add<MeshRenderer>()->SetSharedMaterial(material);
        }
        runtime.CreateObject("Sun")->Add<Light>();
        for (int stack = 0; stack < 2; ++stack) {
            Ref<PipelineCameraData> base;
            for (int i = 0; i < 4; ++i) {
                auto o = runtime.CreateObject(Numbered("Cam", stack * 10 + i));
                if (i == 3) o->SetTag("UICamera");
                auto cam = o->Add<Camera>();
                // The first camera of each stack sees all layers (-1). The others get shifted
                // patterns: 0x1E1E1E1E, 0x3C3C3C3C and 0x78787878 for i = 1, 2 and 3, each with 16
                // of the 32 bits set.
                cam->SetCullingMask(i == 0 ? -1 : static_cast<int32_t>(0x0F0F0F0Fu << i));
                auto d = o->Add<PipelineCameraData>();
                d->SetRenderPostProcessing(i == 3);
                if (i == 0) {
                    // Camera 0 must come first in the loop: the three overlays after it are pushed
                    // onto its stack through base. Two stacks thus give 2 base and 6 overlay
                    // cameras.
                    base = d;
                    continue;
                }
                d->SetRenderType(CameraRenderType::Overlay);
                base->CameraStack()->push_back(cam);
            }
        }
        for (int i = 0; i < 64; ++i) {
            std::shared_ptr<RenderPass> pass;
            if (i % 2 == 0) {
                auto buffered = std::make_shared<CommandBufferPass>(RenderPassEvent::AfterRenderingOpaques);
                auto cmd = CommandBuffer::Create();
                cmd->SetGlobalFloat(Numbered("_Layer", i), static_cast<float>(i));
                buffered->AddCommand(cmd);
                buffers.push_back(cmd);
                pass = buffered;
            } else {
                pass = std::make_shared<NoOpPass>(RenderPassEvent::AfterRenderingTransparents);
            }
            // The layer numbers run from 0 to 441, past the 32 mask bits. Since 7 and 32 share no
            // factor, the layers modulo 32 hit each bit exactly twice over the 64 passes.
            CustomRenderFeature::Show(pass, i * 7);
            passes.push_back(pass);
        }
    }
    // Show registers passes through a static call, so they do not belong to this object; without
    // ShutDown they could carry over into the next Scene. The destructor body runs before the
    // members go, so runtime is still alive here.
    ~Scene() { CustomRenderFeature::ShutDown(); }

    // Declared first, so it is built before the constructor body uses it and destroyed after
    // passes and buffers.
    Runtime runtime;
    std::vector<std::shared_ptr<RenderPass>> passes;
    std::vector<Ref<CommandBuffer>> buffers;
};

void RunFrame(benchmark::State& state, bool capture) {
    Scene scene(capture);
    for (int i = 0; i < 5; ++i) scene.runtime.Tick(1.0 / 60);  // warm the pools and lists
    // Read after the warm-up, so building the scene and the first five frames are left out.
    const size_t before = allocations.load();
    int64_t frames = 0;
    for (auto _ : state) {
        scene.runtime.Tick(1.0 / 60);
        ++frames;
    }
    // The right side of the assignment is evaluated first, so the allocations made by adding the
    // counter itself are not in the difference.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before) / static_cast<double>(frames));
    state.counters["cameras"] = static_cast<double>(scene.runtime.Service<GraphicsService>().EnabledCameras().size());
}

void BM_PipelineFrameCaptureOff(benchmark::State& state) { RunFrame(state, false); }
BENCHMARK(BM_PipelineFrameCaptureOff);

void BM_PipelineFrameCaptureOn(benchmark::State& state) { RunFrame(state, true); }
BENCHMARK(BM_PipelineFrameCaptureOn);

// The registry as the pipeline calls it, once per camera of the scene above.
void BM_RegistryFilterPerCamera(benchmark::State& state) {
    Scene scene(false);
    scene.runtime.Tick(1.0 / 60);
    auto& renderer = *scene.runtime.Service<RenderPipeline>().Asset().renderers.front();
    auto& feature = static_cast<CustomRenderFeature&>(*renderer.Features().front());
    // The size must match the scene: the loop below reads enabled[0] to enabled[7] without
    // checking how many cameras there are.
    std::vector<RenderingData> cameras(8);
    const auto& enabled = scene.runtime.Service<GraphicsService>().EnabledCameras();
    for (size_t i = 0; i < cameras.size(); ++i) cameras[i].cameraData.camera = enabled[i]->Self<Camera>();
    for (auto _ : state) {
        for (auto& rd : cameras) {
            // Without clearing for each camera, the passes of all cameras would pile up in one
            // queue. The count read below is therefore that of the last camera.
            renderer.ClearQueue();
            feature.AddRenderPasses(renderer, rd);
        }
        benchmark::DoNotOptimize(renderer.ActivePassCount());
    }
    // An item is one pass considered for one camera, whether or not the mask lets it through.
    state.SetItemsProcessed(state.iterations() * 8 * 64);
}
BENCHMARK(BM_RegistryFilterPerCamera);

// The same work written plainly: per pass, look the layer up and test the mask bit.
void BM_PlainLayerLoopPerCamera(benchmark::State& state) {
    Scene scene(false);
    std::unordered_map<const RenderPass*, int32_t> layers;
    // Repeats the i * 7 that Scene passes to Show; the two must change together or the loops no
    // longer filter the same layers.
    for (size_t i = 0; i < scene.passes.size(); ++i) layers[scene.passes[i].get()] = static_cast<int32_t>(i) * 7;
    std::vector<int32_t> masks;
    for (Camera* c : scene.runtime.Service<GraphicsService>().EnabledCameras()) masks.push_back(c->CullingMask());
    std::vector<RenderPass*> queue;
    // More than the 64 passes, so push_back never reallocates while being timed.
    queue.reserve(128);
    for (auto _ : state) {
        for (int32_t mask : masks) {
            queue.clear();
            for (const auto& pass : scene.passes) {
                // A mask of -1 accepts everything, so the two base cameras skip the lookup and
                // queue all 64 passes.
                if (mask != -1) {
                    auto it = layers.find(pass.get());
                    if (it == layers.end()) continue;
                    // The & 31 keeps the shift below 32, beyond which it is undefined. With mask
                    // 0x1E1E1E1E, pass 5 has layer 35, bit 3, which is set, so it is queued; pass
                    // 3 has layer 21, whose bit is clear, so it is skipped.
                    if ((static_cast<uint32_t>(mask) & (1u << (static_cast<uint32_t>(it->second) & 31u))) == 0) continue;
                }
                queue.push_back(pass.get());
            }
        }
        benchmark::DoNotOptimize(queue.size());
    }
    state.SetItemsProcessed(state.iterations() * 8 * 64);
}
BENCHMARK(BM_PlainLayerLoopPerCamera);

}  // namespace
