// The frame loop's own cost: a baseline later work is compared with.
#include <benchmark/benchmark.h>

#include "engine/Runtime.h"

namespace {

class Ticking : public Engine::Component {
public:
    int updates = 0;

protected:
    void OnUpdate() override { ++updates; }
};

class Looping : public Engine::Component {
protected:
    // The routine never finishes: each resume loops straight into another wait, so the number of
    // waiting routines stays constant however many frames are timed.
    Engine::Routine OnStart() override {
        for (;;) co_await Engine::NextFrame();
    }
};

Engine::RuntimeOptions QuietOptions() {
    Engine::RuntimeOptions options;
    options.captureLog = false;
    return options;
}

void BM_TickEmpty(benchmark::State& state) {
    Engine::Runtime runtime(QuietOptions());
    for (auto _ : state) runtime.Tick(1.0 / 60);
}
BENCHMARK(BM_TickEmpty);

void BM_TickComponents(benchmark::State& state) {
    Engine::Runtime runtime(QuietOptions());
    for (int i = 0; i < state.range(0); ++i) runtime.CreateObject("C")->Add<Ticking>();
    // One frame runs before the clock starts, keeping first-frame work out of the result.
    runtime.Tick(1.0 / 60);
    for (auto _ : state) runtime.Tick(1.0 / 60);
    // Counts one item per component per frame, so the rate reads as cost per component.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickComponents)->Arg(1000);

void BM_TickRoutinesWaitingNextFrame(benchmark::State& state) {
    Engine::Runtime runtime(QuietOptions());
    for (int i = 0; i < state.range(0); ++i) runtime.CreateObject("R")->Add<Looping>();
    // Gets the routines started and waiting before timing, so the loop measures resuming them
    // only.
    runtime.Tick(1.0 / 60);
    for (auto _ : state) runtime.Tick(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickRoutinesWaitingNextFrame)->Arg(1000);

}  // namespace
