// The event bus: exact-type delivery, order, re-entrant use and failing handlers.
#include "core/GameEventManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/EngineTest.h"

namespace {

using Kovra::Event::GameEventManager;
using Kovra::Event::IGameEvent;
using Engine::Delegate;

// Ping and Pong differ only in class, so a test can tell which class an event was delivered to; n
// tells events of one class apart in the recorded calls.
struct Ping : IGameEvent {
    explicit Ping(int n = 0) : n(n) {}
    int n;
};
struct Pong : IGameEvent {
    explicit Pong(int n = 0) : n(n) {}
    int n;
};
// Neither struct adds a member, so the class itself is the only difference the bus can act on.
struct BasePing : IGameEvent {};
struct DerivedPing : BasePing {};

// The list is a function-local static shared by every handler here, including lambdas that capture
// nothing. It outlives the fixture, which is why the fixture's constructor empties it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Records its name with each event, so Ping(1) handled by a becomes "a:ping1" and the list shows
// both who ran and in what order.
struct Listener {
    std::string name;
    void OnPing(const Ping& e) { Calls().push_back(name + ":ping" + std::to_string(e.n)); }
    void OnPong(const Pong& e) { Calls().push_back(name + ":pong" + std::to_string(e.n)); }
    // Records nothing in Calls(), so a failure shows only in the log and in the handlers that did
    // not run after it.
    void Throw(const Ping&) { throw std::runtime_error("boom from " + name); }
};

using Strings = std::vector<std::string>;

class GameEventManagerTest : public Kovra::Testing::EngineTest {
protected:
    GameEventManagerTest() { Calls().clear(); }
    // Three objects with the same member functions: delegates made from them differ in their
    // target alone.
    Listener a{"a"}, b{"b"}, c{"c"};
};

TEST_F(GameEventManagerTest, ASecondSubscriptionOfTheSameHandlerIsIgnored) {
    GameEventManager::AddListener<Ping>({&a, &Listener::OnPing});
    // Equal to the line above in both target and function, so it must not add a call: one Ping(1)
    // gives one "a:ping1".
    GameEventManager::AddListener<Ping>({&a, &Listener::OnPing});
    GameEventManager::AddListener<Ping>({&b, &Listener::OnPing});  // same function, other target
    GameEventManager::RaiseNow(Ping(1));
    EXPECT_EQ(Calls(), (Strings{"a:ping1", "b:ping1"}));
}

// Both events wait in the queue for one Update. The throw from a ends the Ping chain before b is
// reached, but Update must carry on with the next queued event, so c still gets its Pong.
TEST_F(GameEventManagerTest, HandlersRunInSubscriptionOrderAndAFailureEndsOnlyItsOwnEvent) {
    GameEventManager::AddListener<Ping>({&a, &Listener::Throw});
    GameEventManager::AddListener<Ping>({&b, &Listener::OnPing});
    GameEventManager::AddListener<Pong>({&c, &Listener::OnPong});
    GameEventManager::Raise(std::make_shared<Ping>(1));
    GameEventManager::Raise(std::make_shared<Pong>(2));
    GameEventManager::Update();
    EXPECT_EQ(Calls(), (Strings{"c:pong2"})) << "b is skipped for the failed ping; the pong still goes out";
    const auto errors = log().Texts(Engine::LogLevel::Error);
    // An assertion that ends the test, because the indexes below would read past the end of a
    // shorter list.
    ASSERT_EQ(errors.size(), 2u) << DumpLog();
    // One failure writes two lines: the first has the event's class and the exception's message,
    // the second the exception's type.
    EXPECT_EQ(errors[0], "[0] <color=white>[GameEventManager]</color> eventName=Ping, boom from a");
    EXPECT_EQ(errors[1], "[0] <color=white>[GameEventManager]</color> std::runtime_error");
}

TEST_F(GameEventManagerTest, AnErrorThatIsNoStdExceptionIsLoggedToo) {
    // The address of a serves only as the handler's identity; the lambda never uses the object. An
    // int does not derive from std::exception, so a handler for that base class alone would let it
    // through.
    GameEventManager::AddListener<Ping>(Delegate<void(const Ping&)>::Keyed(&a, [](const Ping&) { throw 42; }));
    EXPECT_NO_THROW(GameEventManager::RaiseNow(Ping()));
    EXPECT_TRUE(log().Has(Engine::LogLevel::Error,
                          "[0] <color=white>[GameEventManager]</color> eventName=Ping, unknown error"))
        << DumpLog();
}

TEST_F(GameEventManagerTest, AnEventRaisedDuringUpdateWaitsForTheNextUpdate) {
    // Each ping below 3 queues its successor, so 1 leads to 2, 2 leads to 3 and there it ends. An
    // Update that kept draining the queue would deliver all three at once, and a handler that
    // always raised again would never let it return.
    GameEventManager::AddListener<Ping>(Delegate<void(const Ping&)>::Keyed(&a, [](const Ping& e) {
        Calls().push_back("ping" + std::to_string(e.n));
        if (e.n < 3) GameEventManager::Raise(std::make_shared<Ping>(e.n + 1));
    }));
    GameEventManager::Raise(std::make_shared<Ping>(1));
    GameEventManager::Update();
    EXPECT_EQ(Calls(), (Strings{"ping1"}));
    EXPECT_EQ(GameEventManager::QueuedCount(), 1u);
    GameEventManager::Update();
    GameEventManager::Update();
    // Two events were still to come, so this third call finds an empty queue and must add nothing.
    GameEventManager::Update();
    EXPECT_EQ(Calls(), (Strings{"ping1", "ping2", "ping3"}));
    EXPECT_EQ(GameEventManager::QueuedCount(), 0u);
}

TEST_F(GameEventManagerTest, RaiseNowInsideAHandlerDeliversAtOnceNested) {
    GameEventManager::AddListener<Ping>(Delegate<void(const Ping&)>::Keyed(&a, [](const Ping&) {
        Calls().push_back("ping-begin");
        // Bypasses the queue: c has already run when this returns, which puts its entry between
        // the begin and end marks.
        GameEventManager::RaiseNow(Pong(7));
        Calls().push_back("ping-end");
    }));
    GameEventManager::AddListener<Pong>({&c, &Listener::OnPong});
    GameEventManager::RaiseNow(Ping());
    EXPECT_EQ(Calls(), (Strings{"ping-begin", "c:pong7", "ping-end"}));
}

TEST_F(GameEventManagerTest, OnlyHandlersOfTheExactClassAreCalled) {
    // Subscribed for the base class only. A DerivedPing converts to const BasePing& in C++, yet
    // the bus looks handlers up by the event's exact class and so finds none.
    GameEventManager::AddListener<BasePing>(
        Delegate<void(const BasePing&)>::Keyed(&a, [](const BasePing&) { Calls().push_back("base"); }));
    GameEventManager::RaiseNow(DerivedPing());
    EXPECT_TRUE(Calls().empty());
    // Proves that the handler was subscribed, so the empty list above is due to the class and not
    // to a lost subscription.
    GameEventManager::RaiseNow(BasePing());
    EXPECT_EQ(Calls(), (Strings{"base"}));
}

TEST_F(GameEventManagerTest, RemovingTheLastHandlerRemovesTheClass) {
    GameEventManager::AddListener<Ping>({&a, &Listener::OnPing});
    GameEventManager::AddListener<Ping>({&b, &Listener::OnPing});
    GameEventManager::AddListener<Ping>({&c, &Listener::OnPing});
    // Takes out the middle of three handlers, the case that would show a reordering of the rest.
    GameEventManager::RemoveListener<Ping>({&b, &Listener::OnPing});
    GameEventManager::RaiseNow(Ping(1));
    EXPECT_EQ(Calls(), (Strings{"a:ping1", "c:ping1"})) << "the others keep their order";
    GameEventManager::RemoveListener<Ping>({&a, &Listener::OnPing});
    GameEventManager::RemoveListener<Ping>({&c, &Listener::OnPing});
    EXPECT_FALSE(GameEventManager::HasListeners<Ping>());
    // With no handler left, raising is allowed and does nothing, so the count stays at the two
    // calls made by Ping(1).
    GameEventManager::RaiseNow(Ping(2));
    GameEventManager::RemoveListener<Ping>({&c, &Listener::OnPing});  // not subscribed: nothing happens
    EXPECT_EQ(Calls().size(), 2u);
    GameEventManager::AddListener<Ping>({&b, &Listener::OnPing});
    GameEventManager::RaiseNow(Ping(3));
    EXPECT_EQ(Calls().back(), "b:ping3") << "a removed handler may subscribe again";
}

TEST_F(GameEventManagerTest, RemovingUnderTheWrongTypeLeavesTheHandlerRemovable) {
    // Only the address matters: it is the identity shared by every delegate that h builds.
    int key = 0;
    // Makes the delegate for any event type. The argument's value is ignored and its type alone
    // selects E, so h(Ping()) and h(Pong()) have the same key but different signatures.
    auto h = [&](auto tag) {
        using E = decltype(tag);
        return Delegate<void(const E&)>::Keyed(&key, [](const E&) { Calls().push_back("h"); });
    };
    GameEventManager::AddListener<Ping>(h(Ping()));
    GameEventManager::AddListener<Pong>({&c, &Listener::OnPong});
    // Pong does have a subscriber, c, so the removal is asked of a class the bus knows but under
    // which this key is not listed. It must not forget the key's real subscription under Ping.
    GameEventManager::RemoveListener<Pong>(h(Pong()));  // h is not subscribed for Pong
    GameEventManager::RaiseNow(Ping());
    EXPECT_EQ(Calls(), (Strings{"h"})) << "still subscribed for Ping";
    GameEventManager::RemoveListener<Ping>(h(Ping()));
    GameEventManager::RaiseNow(Ping());
    // If the removal had left a trace of the key behind, this would count as a duplicate and be
    // ignored, and the last raise would add no second "h".
    GameEventManager::AddListener<Ping>(h(Ping()));
    GameEventManager::RaiseNow(Ping());
    EXPECT_EQ(Calls(), (Strings{"h", "h"})) << "removed, then subscribed once again";
}

TEST_F(GameEventManagerTest, AHandlerIsOneSubscriptionAcrossEventTypes) {
    int key = 0;
    GameEventManager::AddListener<Ping>(Delegate<void(const Ping&)>::Keyed(&key, [](const Ping&) {
        Calls().push_back("ping");
    }));
    // Another function and another event type, but the same key. The bus takes it for a handler
    // that is already subscribed and ignores it, so Pong ends up with no listener at all. Handlers
    // for two event types therefore need two keys.
    GameEventManager::AddListener<Pong>(Delegate<void(const Pong&)>::Keyed(&key, [](const Pong&) {
        Calls().push_back("pong");
    }));
    GameEventManager::RaiseNow(Pong());
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(GameEventManager::HasListeners<Pong>());
}

TEST_F(GameEventManagerTest, SubscriptionChangesInsideAHandlerApplyToLaterDeliveries) {
    // A handler that changes the subscriptions of the very class being delivered: it swaps b for
    // c.
    struct Rewire {
        Listener* b;
        Listener* c;
        void OnPing(const Ping& e) {
            Calls().push_back("rewire" + std::to_string(e.n));
            // Only the first ping swaps, so the second delivery shows the result of the change
            // without changing anything again.
            if (e.n != 1) return;
            GameEventManager::RemoveListener<Ping>({b, &Listener::OnPing});
            GameEventManager::AddListener<Ping>({c, &Listener::OnPing});
        }
    } rewire{&b, &c};
    GameEventManager::AddListener<Ping>({&rewire, &Rewire::OnPing});
    GameEventManager::AddListener<Ping>({&b, &Listener::OnPing});
    // The chain is rewire, b when the delivery starts. Although rewire removes b and adds c, b
    // still gets this ping and c does not; the next raise uses rewire, c.
    GameEventManager::RaiseNow(Ping(1));
    EXPECT_EQ(Calls(), (Strings{"rewire1", "b:ping1"})) << "the delivery in progress keeps its chain";
    GameEventManager::RaiseNow(Ping(2));
    EXPECT_EQ(Calls(), (Strings{"rewire1", "b:ping1", "rewire2", "c:ping2"}));
}

TEST_F(GameEventManagerTest, ANestedUpdateNeverDisturbsTheDeliveryInProgress) {
    GameEventManager::AddListener<Ping>(Delegate<void(const Ping&)>::Keyed(&a, [](const Ping& e) {
        Calls().push_back("ping" + std::to_string(e.n));
        if (e.n == 1) {
            GameEventManager::Raise(std::make_shared<Ping>(3));
            // Ping 2 already belongs to the outer Update's batch, so the nested call finds only
            // ping 3 and delivers it at once. The outer call then resumes with ping 2, which gives
            // the order 1, 3, 2 with nothing lost or repeated.
            GameEventManager::Update();  // not allowed, but must stay sound
        }
    }));
    GameEventManager::Raise(std::make_shared<Ping>(1));
    GameEventManager::Raise(std::make_shared<Ping>(2));
    GameEventManager::Update();
    EXPECT_EQ(Calls(), (Strings{"ping1", "ping3", "ping2"}));
    EXPECT_EQ(GameEventManager::QueuedCount(), 0u);
}

TEST_F(GameEventManagerTest, UpdateWithAnEmptyQueueDoesNothingAndNullIsRefused) {
    // Subscribed so that a stray delivery from the empty queue would leave a record.
    GameEventManager::AddListener<Ping>({&a, &Listener::OnPing});
    GameEventManager::Update();
    EXPECT_TRUE(Calls().empty());
    EXPECT_THROW(GameEventManager::Raise(nullptr), Engine::ArgumentNullError);
    // A default-constructed delegate has nothing to call and is refused when it is added, not
    // later when an event is raised.
    EXPECT_THROW(GameEventManager::AddListener<Ping>(Delegate<void(const Ping&)>()), Engine::ArgumentNullError);
    // The refused null must not have entered the queue before the exception was thrown.
    EXPECT_EQ(GameEventManager::QueuedCount(), 0u);
}

}  // namespace
