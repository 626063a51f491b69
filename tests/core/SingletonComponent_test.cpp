/*
 * Checks components of which one instance per type exists, all attached to one shared scene object
 * named "SingletonComponent". Instance creates the component, and the host if none is found, while
 * GetInstance only reports the stored reference. Because the host is shared, destroying it for one
 * type ends the others too, and each type must notice that its stored component is dead and make a
 * new one.
 */
#include "core/SingletonComponent.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

class Alpha : public Kovra::SingletonComponent<Alpha> {
public:
    // Starts as true, so reading false later proves that OnWake ran and found no instance stored.
    static inline bool instanceSetAtWake = true;

protected:
    void OnWake() override { instanceSetAtWake = static_cast<bool>(GetInstance()); }
};
class Beta : public Kovra::SingletonComponent<Beta> {};

class SingletonComponentTest : public Kovra::Testing::EngineTest {};

TEST_F(SingletonComponentTest, GetInstanceBeforeAnyInstanceIsNullAndMakesNoHost) {
    EXPECT_TRUE(Alpha::GetInstance().IsNone());
    EXPECT_FALSE(runtime().Find("SingletonComponent"));
}

TEST_F(SingletonComponentTest, TwoTypesShareOneHostAndTheComponentIsStoredAfterItWakes) {
    auto a = Alpha::Instance();
    auto b = Beta::Instance();
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_FALSE(Alpha::instanceSetAtWake) << "inside the wake the old (null) value is still stored";
    EXPECT_EQ(a->GetSceneObject(), b->GetSceneObject());
    EXPECT_EQ(a->GetSceneObject()->Name(), "SingletonComponent");
    EXPECT_EQ(Alpha::Instance(), a);
    EXPECT_EQ(runtime().RootObjects().size(), 1u);
}

TEST_F(SingletonComponentTest, DestroyInstanceTakesTheHostWithEverySingletonOnIt) {
    auto a = Alpha::Instance();
    auto b = Beta::Instance();
    // Clears Alpha's own reference at once, but the host and its components are gone only after
    // the next Tick.
    Alpha::DestroyInstance();
    EXPECT_TRUE(Alpha::GetInstance().IsNone());
    Tick();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(Beta::GetInstance(), b) << "the other type still remembers its destroyed component";
    // Beta still holds a reference to a destroyed component, so Instance must test whether it is
    // alive and not merely whether it was set.
    auto b2 = Beta::Instance();
    auto a2 = Alpha::Instance();
    EXPECT_TRUE(a2);
    EXPECT_TRUE(b2);
    EXPECT_NE(b2, b);
    EXPECT_EQ(a2->GetSceneObject(), b2->GetSceneObject()) << "found the host the other type made";
    Alpha::DestroyInstance();
    Tick();
    Alpha::DestroyInstance();  // already destroyed: nothing happens
}

TEST_F(SingletonComponentTest, ASceneLoadDestroysTheHostAndTheNextInstanceIsNewAndLive) {
    auto a = Alpha::Instance();
    // Alpha is not told of the load; its stored reference simply goes dead, and the next Instance
    // call must replace it.
    runtime().LoadScene(Engine::SceneAsset("Next", Engine::ParseJson(R"({"objects": []})")));
    EXPECT_FALSE(a);
    auto again = Alpha::Instance();
    EXPECT_TRUE(again);
    EXPECT_NE(again, a);
}

TEST_F(SingletonComponentTest, AnInactiveHostIsNotFoundSoANewOneIsMade) {
    auto a = Alpha::Instance();
    // The search for the host passes over inactive objects, so switching it off hides it from
    // Beta.
    a->GetSceneObject()->SetActive(false);
    runtime().DestroyNow(Engine::Ref<Engine::Component>(a));
    auto b = Beta::Instance();
    EXPECT_NE(b->GetSceneObject(), a->GetSceneObject());
}

}  // namespace
