// The main-thread cost of the update manager's downloader callbacks and the update
// screen they drive, fed by a scripted downloader that reports 1,000 files, with
// the log sink discarding lines. Time and heap allocations per callback; a
// baseline, with no peer.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Runtime.h"
#include "localization/AOTLanguageManager.h"
#include "update/UIUpdate.h"
#include "update/UpdateManager.h"

namespace {
// Every heap allocation of the process; the benchmark reads differences.
std::atomic<uint64_t> allocations{0};
}  // namespace

// Out of line, so the compiler never pairs an inlined malloc with an inlined free.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace Kovra {

// The scripted downloader: calls the four callbacks as a download would.
class UpdateCallbackDriver {
public:
    explicit UpdateCallbackDriver(UpdateManager& manager) : manager_(manager) {}
    void Start(const std::string& fileName, int64_t size) { manager_.OnStartDownloadFileFunction(fileName, size); }
    void Progress(int totalCount, int currentCount, int64_t totalBytes, int64_t currentBytes) {
        manager_.OnDownloadProgressUpdateFunction(totalCount, currentCount, totalBytes, currentBytes);
    }
    void Over(bool isSucceed) { manager_.OnDownloadOverFunction(isSucceed); }

private:
    UpdateManager& manager_;
};

}  // namespace Kovra

namespace {

constexpr int kFiles = 1000;
constexpr int64_t kFileBytes = 16 * 1024;

// One runtime for the whole run: the demo's boot scene (whose update screen wakes
// and publishes itself) and its language table, the log discarding every line.
class World {
public:
    static World& Get() {
        static World world;
        return world;
    }
    Kovra::UpdateCallbackDriver driver{Kovra::UpdateManager::Instance()};
    std::vector<std::string> names;

private:
    World() : runtime_(Options()) {
        runtime_.Log().SetSink([](const Engine::LogLine&) {});
        runtime_.Builtin().SetRoot(std::string(KOVRA_STAGE_DIR) + "/demo/app/builtin");
        auto boot = runtime_.Builtin().Load<Engine::SceneAsset>("BootScene");
        if (!boot) throw std::runtime_error("the staged demo has no boot scene");
        runtime_.LoadScene(*boot);
        if (!Kovra::UI::UIUpdate::Instance()) throw std::runtime_error("the boot scene has no update screen");
        AOTLanguageManager::Instance();
        // Names as the package system gives them: SHA-256 in hex plus the extension.
        for (int i = 0; i < kFiles; ++i) {
            std::string name(64, '0');
            const std::string digits = std::to_string(1000003 * (i + 1));
            name.replace(64 - digits.size(), digits.size(), digits);
            names.push_back(name + ".bytes");
        }
    }
    static Engine::RuntimeOptions Options() {
        Engine::RuntimeOptions options;
        options.captureLog = false;
        return options;
    }
    Engine::Runtime runtime_;
};

void Report(benchmark::State& state, uint64_t allocs, double callbacksPerIteration) {
    const double callbacks = static_cast<double>(state.iterations()) * callbacksPerIteration;
    state.counters["allocs/callback"] = static_cast<double>(allocs) / callbacks;
    state.counters["callbacks"] = benchmark::Counter(callbacks, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_StartFileCallback(benchmark::State& state) {
    auto& world = World::Get();
    int i = 0;
    const uint64_t before = allocations.load();
    for (auto _ : state) {
        world.driver.Start(world.names[static_cast<size_t>(i)], kFileBytes);
        i = (i + 1) % kFiles;
    }
    Report(state, allocations.load() - before, 1);
}
BENCHMARK(BM_StartFileCallback);

void BM_ProgressCallback(benchmark::State& state) {
    auto& world = World::Get();
    const int64_t total = kFiles * kFileBytes;
    int done = 0;
    const uint64_t before = allocations.load();
    for (auto _ : state) {
        done = done % kFiles + 1;
        world.driver.Progress(kFiles, done, total, done * kFileBytes);
    }
    Report(state, allocations.load() - before, 1);
}
BENCHMARK(BM_ProgressCallback);

// The screen's share of a progress callback: the bar and the text.
void BM_ScreenUpdate(benchmark::State& state) {
    World::Get();
    const auto& screen = Kovra::UI::UIUpdate::Instance();
    const std::string text = "Downloading updates: 500/1000 (8000.0 KB/16000.0 KB)";
    float value = 0.0f;
    const uint64_t before = allocations.load();
    for (auto _ : state) {
        value = value >= 1.0f ? 0.0f : value + 0.001f;
        screen->SetUpdateProgress(value);
        screen->SetUpdateText(text);
    }
    Report(state, allocations.load() - before, 1);
}
BENCHMARK(BM_ScreenUpdate);

// A whole download as the screen sees it: each file starts and reports progress, then the end.
void BM_DownloadOf1000Files(benchmark::State& state) {
    auto& world = World::Get();
    const int64_t total = kFiles * kFileBytes;
    const uint64_t before = allocations.load();
    for (auto _ : state) {
        for (int i = 0; i < kFiles; ++i) {
            world.driver.Start(world.names[static_cast<size_t>(i)], kFileBytes);
            world.driver.Progress(kFiles, i + 1, total, (i + 1) * kFileBytes);
        }
        world.driver.Over(true);
    }
    Report(state, allocations.load() - before, 2 * kFiles + 1);
}
BENCHMARK(BM_DownloadOf1000Files)->Unit(benchmark::kMillisecond);

}  // namespace
