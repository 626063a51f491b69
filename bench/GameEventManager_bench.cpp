// The event bus against a plain floor and a signal library.
//
// Floor: what delivery must do, done plainly: handlers found through an
// unordered_map<type_index, vector<function>>, called over a copied snapshot with a
// try/catch per call. Peer (RaiseNow only): a sigc++ 3 signal with member slots.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/GameEventManager.h"

#ifdef KOVRA_BENCH_SIGCXX
#include <sigc++/sigc++.h>
#endif

namespace {

using Kovra::Event::GameEventManager;
using Kovra::Event::IGameEvent;

// value is 1, so a Sink's total grows by one for each delivery and equals the number of raises it
// received.
struct Tick : IGameEvent {
    int64_t value = 1;
};

struct Sink {
    int64_t total = 0;
    void OnTick(const Tick& e) { total += e.value; }
};

class Floor {
public:
    using Handler = std::function<void(const IGameEvent&)>;
    template <class E>
    void Add(std::function<void(const E&)> handler) {
        // The wrapper erases E so that handlers of different event types fit in one map. Its
        // static_cast is valid because RaiseNow looks handlers up by the event's exact dynamic
        // type, the same key used here; a handler for a base type is therefore not found for a
        // derived event.
        handlers_[typeid(E)].push_back([handler](const IGameEvent& e) { handler(static_cast<const E&>(e)); });
    }
    void RaiseNow(const IGameEvent& e) {
        auto it = handlers_.find(typeid(e));
        if (it == handlers_.end()) return;
        // The copy lets a handler add others during delivery without invalidating the loop. Its
        // cost, a vector and its std::function copies per raise, is part of what is timed.
        const std::vector<Handler> snapshot = it->second;
        for (const auto& handler : snapshot) {
            try {
                handler(e);
            } catch (...) {
                benchmark::DoNotOptimize(&e);
                return;
            }
        }
    }
    void Raise(std::shared_ptr<IGameEvent> e) { queue_.push_back(std::move(e)); }
    void Update() {
        std::vector<std::shared_ptr<IGameEvent>> batch;
        // Swapping first means that an event raised by a handler lands in the now empty queue_ and
        // waits for the next Update, so one call handles a finite batch.
        batch.swap(queue_);
        for (const auto& e : batch) RaiseNow(*e);
    }

private:
    std::unordered_map<std::type_index, std::vector<Handler>> handlers_;
    std::vector<std::shared_ptr<IGameEvent>> queue_;
};

constexpr int kQueued = 1000;

void Ours_RaiseNow(benchmark::State& state) {
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    // Listeners hold the address of each element, so the vector gets its full size up front and
    // must not grow while they are registered.
    for (auto& s : sinks) GameEventManager::AddListener<Tick>({&s, &Sink::OnTick});
    const Tick tick;
    for (auto _ : state) GameEventManager::RaiseNow(tick);
    benchmark::DoNotOptimize(sinks[0].total);
    // The bus is reached through static calls and is shared by the benchmarks here. Without
    // removal, later runs would deliver to destroyed sinks. The same object and method pair as in
    // AddListener identifies the listener.
    for (auto& s : sinks) GameEventManager::RemoveListener<Tick>({&s, &Sink::OnTick});
}

void Floor_RaiseNow(benchmark::State& state) {
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    Floor floor;
    // The lambda keeps a reference to its sink. floor is declared after sinks and so is destroyed
    // first.
    for (auto& s : sinks) floor.Add<Tick>([&s](const Tick& e) { s.OnTick(e); });
    const Tick tick;
    for (auto _ : state) floor.RaiseNow(tick);
    benchmark::DoNotOptimize(sinks[0].total);
}

#ifdef KOVRA_BENCH_SIGCXX
void Sigc_RaiseNow(benchmark::State& state) {
    std::vector<Sink> sinks(static_cast<size_t>(state.range(0)));
    sigc::signal<void(const Tick&)> signal;
    for (auto& s : sinks) signal.connect(sigc::mem_fun(s, &Sink::OnTick));
    const Tick tick;
    for (auto _ : state) signal.emit(tick);
    benchmark::DoNotOptimize(sinks[0].total);
}
#endif

// The events are built once and their shared pointers queued again in each iteration, so
// allocating events is never part of the timed work.
std::vector<std::shared_ptr<IGameEvent>> MakeEvents() {
    std::vector<std::shared_ptr<IGameEvent>> events;
    for (int i = 0; i < kQueued; ++i) events.push_back(std::make_shared<Tick>());
    return events;
}

void Ours_Update1000(benchmark::State& state) {
    Sink sink;
    GameEventManager::AddListener<Tick>({&sink, &Sink::OnTick});
    const auto events = MakeEvents();
    for (auto _ : state) {
        // Only draining the queue is timed; filling it happens while the clock is stopped.
        state.PauseTiming();
        for (const auto& e : events) GameEventManager::Raise(e);
        state.ResumeTiming();
        GameEventManager::Update();
    }
    benchmark::DoNotOptimize(sink.total);
    GameEventManager::RemoveListener<Tick>({&sink, &Sink::OnTick});
    state.SetItemsProcessed(state.iterations() * kQueued);
}

void Floor_Update1000(benchmark::State& state) {
    Sink sink;
    Floor floor;
    floor.Add<Tick>([&sink](const Tick& e) { sink.OnTick(e); });
    const auto events = MakeEvents();
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& e : events) floor.Raise(e);
        state.ResumeTiming();
        floor.Update();
    }
    benchmark::DoNotOptimize(sink.total);
    state.SetItemsProcessed(state.iterations() * kQueued);
}

}  // namespace

BENCHMARK(Ours_RaiseNow)->Arg(1)->Arg(4)->Arg(16);
BENCHMARK(Floor_RaiseNow)->Arg(1)->Arg(4)->Arg(16);
#ifdef KOVRA_BENCH_SIGCXX
BENCHMARK(Sigc_RaiseNow)->Arg(1)->Arg(4)->Arg(16);
#endif
BENCHMARK(Ours_Update1000);
BENCHMARK(Floor_Update1000);
