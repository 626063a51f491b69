/*
 * Checks when two handlers count as equal and how an event adds, removes and raises them. Handlers
 * append a line to the shared calls list, so comparing that list shows both which of them ran and
 * in what order. Tests that read the list clear it first.
 */
#include "engine/Delegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Delegate;
using Engine::Event;

std::vector<std::string> calls;
void Free(int v) { calls.push_back("free" + std::to_string(v)); }
void Other(int v) { calls.push_back("other" + std::to_string(v)); }

struct Target {
    std::string name;
    void Hit(int v) { calls.push_back(name + std::to_string(v)); }
    void Miss(int v) { calls.push_back(name + "-miss" + std::to_string(v)); }
};

TEST(DelegateTest, SameFunctionOnSameTargetIsTheSameHandler) {
    Target a{"a"}, b{"b"};
    EXPECT_EQ(Delegate<void(int)>(&a, &Target::Hit), Delegate<void(int)>(&a, &Target::Hit));
    EXPECT_FALSE(Delegate<void(int)>(&a, &Target::Hit) == Delegate<void(int)>(&b, &Target::Hit));
    EXPECT_FALSE(Delegate<void(int)>(&a, &Target::Hit) == Delegate<void(int)>(&a, &Target::Miss));
    EXPECT_EQ(Delegate<void(int)>(&Free), Delegate<void(int)>(&Free));
    EXPECT_FALSE(Delegate<void(int)>(&Free) == Delegate<void(int)>(&Other));
    int key = 0;
    // Each lambda expression has its own type, so these two can be equal just through their shared
    // key.
    EXPECT_EQ(Delegate<void(int)>::Keyed(&key, [](int) {}), Delegate<void(int)>::Keyed(&key, [](int) {}));
    EXPECT_FALSE(Delegate<void(int)>());
}

TEST(EventTest, RemoveTakesTheLastEqualHandlerAndARaiseKeepsItsSnapshot) {
    calls.clear();
    Target a{"a"};
    Event<void(int)> event;
    event.Add(Delegate<void(int)>(&Free));
    event.Add(Delegate<void(int)>(&a, &Target::Hit));
    event.Add(Delegate<void(int)>(&Free));
    // The handlers are Free, a, Free. Dropping the last leaves free1 before a1; dropping the first
    // would have reversed them.
    event.Remove(Delegate<void(int)>(&Free));
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"free1", "a1"}));

    calls.clear();
    Event<void(int)> self;
    self.Add(Delegate<void(int)>::Keyed(&self, [&](int v) {
        self.Clear();  // later handlers of this raise still run
        calls.push_back("first" + std::to_string(v));
    }));
    self.Add(Delegate<void(int)>(&Other));
    // The first handler clears the event while this raise is running, yet Other still gets 2. The
    // raise with 3 then finds no handlers.
    self.Raise(2);
    self.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first2", "other2"}));
    EXPECT_TRUE(self.IsEmpty());
}

TEST(EventTest, AThrowingHandlerStopsTheLaterOnesAndReachesTheRaiser) {
    calls.clear();
    Event<void(int)> event;
    int key = 0;
    // Added before Free, so an empty calls list shows that the exception cut the raise short.
    event.Add(Delegate<void(int)>::Keyed(&key, [](int) { throw std::runtime_error("boom"); }));
    event.Add(Delegate<void(int)>(&Free));
    EXPECT_THROW(event.Raise(1), std::runtime_error);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
