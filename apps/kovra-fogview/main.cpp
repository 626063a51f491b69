// Two views for a person to check by eye:
//   kovra-fogview fog OUT.png [--quality Q] [--area W D] [--gradient G] [--time T] [--unlock X,Z,R,S]...
//     runs a war fog controller over an area W x D centred at the origin, issues
//     the unlocks (world x, world z, radius, seconds) at the start, runs frames
//     of 1/60 s for T seconds (default: until every fade has finished) and writes
//     the visibility texture as an 8-bit grey PNG (white = fogged, +z up).
//   kovra-fogview bloom WIDTH HEIGHT [ASPECT]
//     renders one frame of a WIDTH x HEIGHT screen with the detail bloom active
//     and prints every target of the chain with its size and format.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/Runtime.h"
#include "engine/pipeline/PipelineAsset.h"
#include "engine/pipeline/PipelineCameraData.h"
#include "engine/pipeline/PipelineRenderer.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/pipeline/Volume.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsService.h"
#include "render/post_processing/CustomPostRendererFeature.h"
#include "render/post_processing/DeepFog.h"
#include "render/post_processing/DetailBloom.h"
#include "render/post_processing/WarFog.h"
#include "render/post_processing/WarFogController.h"

namespace {

using namespace Engine;
using namespace Package::CustomPPEffect;

int Usage(const char* message) {
    std::fprintf(stderr,
                 "kovra-fogview: %s\n"
                 "usage: kovra-fogview fog OUT.png [--quality 0-4] [--area W D] [--gradient G] [--time T] "
                 "[--unlock X,Z,R,SECONDS]...\n"
                 "       kovra-fogview bloom WIDTH HEIGHT [ASPECT]\n",
                 message);
    return 2;
}

std::unique_ptr<Runtime> MakeRuntime(int32_t screenWidth = 1080, int32_t screenHeight = 2400) {
    RuntimeOptions options;
    options.captureLog = false;
    options.device.screenWidth = screenWidth;
    options.device.screenHeight = screenHeight;
    auto runtime = std::make_unique<Runtime>(std::move(options));
    runtime->Log().SetSink([](const LogLine& line) { std::fprintf(stderr, "[%s] %s\n", EnumName(line.level).data(), line.text.c_str()); });
    return runtime;
}

bool ParseFloats(const std::string& text, std::vector<float>& out, size_t count) {
    out.clear();
    const char* p = text.c_str();
    for (size_t i = 0; i < count; ++i) {
        char* end = nullptr;
        out.push_back(std::strtof(p, &end));
        if (end == p) return false;
        p = end;
        if (i + 1 < count) {
            if (*p != ',') return false;
            ++p;
        }
    }
    return *p == '\0';
}

int RunFog(int argc, char** argv) {
    if (argc < 3) return Usage("fog needs an output file");
    const std::string out = argv[2];
    int quality = 2;
    float width = 100, depth = 100, gradient = 2, time = -1;
    std::vector<std::vector<float>> unlocks;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--quality" && (v = next())) quality = std::atoi(v);
        else if (a == "--area" && (v = next()) && i + 1 < argc) width = std::strtof(v, nullptr), depth = std::strtof(argv[++i], nullptr);
        else if (a == "--gradient" && (v = next())) gradient = std::strtof(v, nullptr);
        else if (a == "--time" && (v = next())) time = std::strtof(v, nullptr);
        else if (a == "--unlock" && (v = next())) {
            std::vector<float> u;
            if (!ParseFloats(v, u, 4)) return Usage("an unlock is X,Z,RADIUS,SECONDS");
            unlocks.push_back(u);
        } else return Usage(("unknown or incomplete option " + a).c_str());
    }
    if (unlocks.empty()) {
        // A few overlapping reveals, one on the area's edge and one still running at the end.
        unlocks = {{0, 0, 18, 1.5f}, {-30, 20, 12, 0}, {25, -10, 20, 2}, {50, 50, 15, 1}, {-20, -35, 30, 8}};
        if (time < 0) time = 2.5f;
    }

    auto runtime = MakeRuntime();
    auto object = runtime->CreateObject("WarFog");
    object->GetTransform().SetLocalScale({width, depth, 1});
    auto fog = object->Add<WarFogController>();
    fog->FogQuality = static_cast<FogQualityType>(quality);
    fog->FogGradient = gradient;
    runtime->Tick();
    fog->Init();
    try {
        for (const auto& u : unlocks) fog->UnlockFog({u[0], 0, u[1]}, u[2], u[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kovra-fogview: %s\n", e.what());
        return 1;
    }
    const double dt = 1.0 / 60;
    int frames = 0;
    if (time >= 0) {
        frames = static_cast<int>(std::lround(time / dt));
        runtime->RunFrames(frames, dt);
    } else {
        while (!fog->RunningFades().empty() && frames < 60 * 600) {
            runtime->Tick(dt);
            ++frames;
        }
    }

    const auto& tex = fog->VisibilityTexture();
    const int n = tex->Width();
    std::vector<unsigned char> grey(static_cast<size_t>(n) * static_cast<size_t>(n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float r = tex->GetPixel(x, y).r;
            grey[static_cast<size_t>(n - 1 - y) * static_cast<size_t>(n) + static_cast<size_t>(x)] =
                static_cast<unsigned char>(std::lround(r * 255.0f));
        }
    if (!stbi_write_png(out.c_str(), n, n, 1, grey.data(), n)) {
        std::fprintf(stderr, "kovra-fogview: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s: %dx%d after %d frames (%.3f s), %zu fade(s) still running\n", out.c_str(), n, n, frames,
                frames * dt, fog->RunningFades().size());
    return 0;
}

int RunBloom(int argc, char** argv) {
    if (argc < 4) return Usage("bloom needs a width and a height");
    const int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
    const float aspect = argc > 4 ? std::strtof(argv[4], nullptr) : 1.0f;
    if (w <= 0 || h <= 0) return Usage("the screen size must be positive");

    auto runtime = MakeRuntime(w, h);
    auto& graphics = runtime->Service<GraphicsService>();
    graphics.SetCaptureEnabled(true);
    auto& pipeline = runtime->Service<RenderPipeline>();
    pipeline.SetAsset(std::make_shared<PipelineAsset>());
    auto feature = std::make_shared<CustomPostRendererFeature>();
    feature->CustomFinal = Shader::Create("Custom/Final", {{"Final", ""}});
    feature->DetailBloom = Shader::Create("Custom/DetailBloom", {{"Prefilter", ""}, {"Down", ""}, {"Up", ""}});
    PipelineRendererData data;
    data.features = {feature};
    pipeline.Asset().renderers = {std::make_shared<PipelineRenderer>(std::move(data))};

    auto cameraObject = runtime->CreateObject("Main");
    cameraObject->Add<Camera>();
    cameraObject->Add<PipelineCameraData>()->SetRenderPostProcessing(true);
    auto volume = runtime->CreateObject("Volume")->Add<Volume>();
    volume->sharedProfile = VolumeProfile::Create("Bloom");
    auto& bloom = volume->sharedProfile->Add<DetailBloom>();
    bloom.intensity.Override(1);
    bloom.aspectRatio.Override(aspect);
    runtime->Tick();

    const CapturedCamera* camera = graphics.Capture().Camera("Main");
    if (!camera) {
        std::fprintf(stderr, "kovra-fogview: the camera did not render\n");
        return 1;
    }
    std::printf("screen %dx%d, aspectRatio %g (clamped to %g)\n", w, h, aspect, bloom.aspectRatio.Value());
    const int32_t pass = camera->PassIndex("CustomPostProcessPass");
    for (const auto* t : camera->Commands<GetTemporaryCmd>(pass)) {
        if (t->nameId == CustomPostProcessPass::_TempTarget) continue;
        std::printf("%-16s %5d x %-5d %s\n", ShaderIds::Name(t->nameId).c_str(), t->desc.width, t->desc.height,
                    EnumName(t->desc.graphicsFormat).data());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage("no command");
    const std::string command = argv[1];
    if (command == "fog") return RunFog(argc, argv);
    if (command == "bloom") return RunBloom(argc, argv);
    return Usage("unknown command");
}
