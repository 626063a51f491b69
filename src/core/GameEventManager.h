#pragma once
// Process-wide typed event bus of the game logic. Main thread only; nothing locks.
//
//   GameEventManager::AddListener<ScoreChanged>({this, &Hud::OnScore});
//   GameEventManager::Raise(std::make_shared<ScoreChanged>(10));   // delivered by the next Update()
//   GameEventManager::RaiseNow(ScoreChanged(10));                  // delivered before it returns
//
// An event goes to the handlers of its exact class only (not of its bases), in
// subscription order. A handler is one subscription whatever its event type: a
// second AddListener of the same handler (same function on the same target, or
// the same key) is ignored. A handler that throws is logged under the tag
// "GameEventManager" and ends the delivery of that one event. Inside a handler,
// Raise waits for the next Update, RaiseNow delivers at once, and subscription
// changes apply to later deliveries, not to the one in progress.
#include <cstddef>
#include <concepts>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "core/IGameEvent.h"
#include "engine/Delegate.h"
#include "engine/Errors.h"

namespace Kovra::Event {

class GameEventManager {
public:
    template <class TParam>
    using Handler = Engine::Delegate<void(const TParam&)>;

    GameEventManager() = delete;

    template <class TParam>
        requires std::derived_from<TParam, IGameEvent>
    static void AddListener(Handler<TParam> handler) {
        if (!handler) throw Engine::ArgumentNullError("GameEventManager.AddListener: the handler is empty");
        const auto identity = handler.Identity();
        AddWrapper(typeid(TParam), Wrapper{identity, std::make_shared<const Handler<TParam>>(std::move(handler)),
                                           &CallHandler<TParam>});
    }

    // Does nothing unless the handler is subscribed for exactly TParam.
    template <class TParam>
    static void RemoveListener(const Handler<TParam>& handler) {
        RemoveWrapper(typeid(TParam), handler.Identity());
    }

    // Queues the event for the next Update. Throws ArgumentNullError for null.
    static void Raise(std::shared_ptr<IGameEvent> gameEvent);
    static void RaiseNow(const IGameEvent& gameEvent);
    // Delivers, in raise order, the events raised before this call.
    static void Update();

    template <class TParam>
    static bool HasListeners() {
        return HasChain(typeid(TParam));
    }
    static size_t QueuedCount();

private:
    struct Wrapper {
        Engine::DelegateIdentity identity;
        std::shared_ptr<const void> handler;
        void (*call)(const void* handler, const IGameEvent& gameEvent);
    };

    template <class TParam>
    static void CallHandler(const void* handler, const IGameEvent& gameEvent) {
        // Chains are keyed by the exact type, so the event is a TParam; a virtual
        // base needs the checked cast.
        if constexpr (requires(const IGameEvent* e) { static_cast<const TParam*>(e); })
            (*static_cast<const Handler<TParam>*>(handler))(static_cast<const TParam&>(gameEvent));
        else
            (*static_cast<const Handler<TParam>*>(handler))(dynamic_cast<const TParam&>(gameEvent));
    }

    static void AddWrapper(std::type_index type, Wrapper wrapper);
    static void RemoveWrapper(std::type_index type, const Engine::DelegateIdentity& identity);
    static bool HasChain(std::type_index type);
};

}  // namespace Kovra::Event
