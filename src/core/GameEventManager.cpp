#include "core/GameEventManager.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "core/Log.h"

namespace Kovra::Event {

namespace {

constexpr const char* TAG = "GameEventManager";

// A chain is never changed once built: a change makes a new one, so a delivery
// keeps calling the chain it started with. Counted by hand, not atomically: the
// bus is main-thread only and delivery is its hot path.
template <class W>
struct Chain {
    std::vector<W> wrappers;
    int refs = 0;
};

template <class W>
class ChainRef {
public:
    ChainRef() = default;
    explicit ChainRef(Chain<W>* chain) : chain_(chain) { Retain(); }
    ChainRef(const ChainRef& other) : chain_(other.chain_) { Retain(); }
    ChainRef(ChainRef&& other) noexcept : chain_(std::exchange(other.chain_, nullptr)) {}
    ChainRef& operator=(ChainRef other) noexcept {
        std::swap(chain_, other.chain_);
        return *this;
    }
    ~ChainRef() {
        if (chain_ && --chain_->refs == 0) delete chain_;
    }
    Chain<W>* operator->() const { return chain_; }
    Chain<W>* Get() const { return chain_; }
    explicit operator bool() const { return chain_ != nullptr; }

private:
    void Retain() {
        if (chain_) ++chain_->refs;
    }
    Chain<W>* chain_ = nullptr;
};

// The event class's own name, without its namespaces.
std::string ShortTypeName(const std::type_info& type) {
    const std::string full = Engine::DemangledName(type);
    size_t start = 0;
    int depth = 0;
    for (size_t i = 0; i < full.size(); ++i) {
        const char c = full[i];
        if (c == '<' || c == '(') ++depth;
        else if (c == '>' || c == ')') --depth;
        else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') start = i + 2;
    }
    return full.substr(start);
}

// All state of the bus.
template <class W>
struct State {
    // Keyed by the type itself: a hash code alone could put two classes in one chain.
    std::unordered_map<std::type_index, ChainRef<W>> handlers;
    // Where each handler is subscribed; one subscription per handler across all types.
    std::unordered_map<Engine::DelegateIdentity, std::type_index> handlerMap;
    std::vector<std::shared_ptr<IGameEvent>> activeEvents;
    std::vector<std::shared_ptr<IGameEvent>> spare;
    // type_info objects by address in front of the type lookup; the same type may
    // have several type_info objects across loaded libraries, each gets its entry.
    // Cleared whenever a chain changes.
    std::unordered_map<const std::type_info*, Chain<W>*> lookupCache;

    Chain<W>* Find(const std::type_info& type) {
        if (auto it = lookupCache.find(&type); it != lookupCache.end()) return it->second;
        auto it = handlers.find(std::type_index(type));
        Chain<W>* chain = it == handlers.end() ? nullptr : it->second.Get();
        lookupCache.emplace(&type, chain);
        return chain;
    }
};

template <class W>
void Deliver(State<W>& state, const IGameEvent& gameEvent) {
    const ChainRef<W> chain(state.Find(typeid(gameEvent)));
    if (!chain) return;
    // One failing handler ends this event's chain only.
    try {
        for (const W& wrapper : chain->wrappers) wrapper.call(wrapper.handler.get(), gameEvent);
    } catch (const std::exception& error) {
        Common::Log::Error(TAG, "eventName=" + ShortTypeName(typeid(gameEvent)) + ", " + error.what());
        // No trace of the throw survives in C++; the error's type stands in for it.
        Common::Log::Error(TAG, Engine::ExceptionTypeName(error));
    } catch (...) {
        Common::Log::Error(TAG, "eventName=" + ShortTypeName(typeid(gameEvent)) + ", unknown error");
        Common::Log::Error(TAG, "an exception that is not a std::exception");
    }
}

// Made empty at first use and kept for the whole process.
template <class W>
State<W>& BusState() {
    static State<W> state;
    return state;
}

}  // namespace

void GameEventManager::AddWrapper(std::type_index type, Wrapper wrapper) {
    auto& state = BusState<Wrapper>();
    if (!state.handlerMap.emplace(wrapper.identity, type).second) return;
    auto next = ChainRef<Wrapper>(new Chain<Wrapper>);
    if (auto it = state.handlers.find(type); it != state.handlers.end()) next->wrappers = it->second->wrappers;
    next->wrappers.push_back(std::move(wrapper));
    state.handlers.insert_or_assign(type, std::move(next));
    state.lookupCache.clear();
}

void GameEventManager::RemoveWrapper(std::type_index type, const Engine::DelegateIdentity& identity) {
    auto& state = BusState<Wrapper>();
    // Only a handler subscribed for this very type leaves the map: dropping it on a
    // wrong type would keep it in its real chain for good.
    auto subscribed = state.handlerMap.find(identity);
    if (subscribed == state.handlerMap.end() || subscribed->second != type) return;
    auto it = state.handlers.find(type);
    if (it == state.handlers.end()) return;
    auto next = ChainRef<Wrapper>(new Chain<Wrapper>);
    for (const auto& w : it->second->wrappers)
        if (!(w.identity == identity)) next->wrappers.push_back(w);
    state.handlerMap.erase(subscribed);
    if (next->wrappers.empty()) state.handlers.erase(it);
    else it->second = std::move(next);
    state.lookupCache.clear();
}

bool GameEventManager::HasChain(std::type_index type) {
    auto& state = BusState<Wrapper>();
    return state.handlers.find(type) != state.handlers.end();
}

size_t GameEventManager::QueuedCount() { return BusState<Wrapper>().activeEvents.size(); }

void GameEventManager::Raise(std::shared_ptr<IGameEvent> gameEvent) {
    if (!gameEvent) throw Engine::ArgumentNullError("GameEventManager.Raise: the event is null");
    BusState<Wrapper>().activeEvents.push_back(std::move(gameEvent));
}

void GameEventManager::RaiseNow(const IGameEvent& gameEvent) { Deliver(BusState<Wrapper>(), gameEvent); }

void GameEventManager::Update() {
    auto& state = BusState<Wrapper>();
    if (state.activeEvents.empty()) return;
    // The batch is this call's own: a nested Update (from a handler) takes only
    // what was raised after it, and never touches the batch in delivery.
    std::vector<std::shared_ptr<IGameEvent>> batch;
    batch.swap(state.spare);
    batch.swap(state.activeEvents);
    for (const auto& gameEvent : batch) Deliver(state, *gameEvent);
    batch.clear();
    if (state.spare.capacity() < batch.capacity()) state.spare.swap(batch);
}

}  // namespace Kovra::Event
