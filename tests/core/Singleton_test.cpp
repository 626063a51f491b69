/*
 * Checks a lazily created single object: when Init and Release run, what Init sees if it asks for
 * the instance itself, and what is left after Init throws. The test classes keep their counts
 * outside the objects, so the numbers survive the destruction of an instance.
 */
#include "core/Singleton.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct Counters {
    int inits = 0;
    int releases = 0;
    // Kept only to compare addresses, never to reach the object.
    const void* seenInInit = nullptr;
};
Counters& counters() {
    static Counters c;
    return c;
}

class Service : public Kovra::Singleton<Service> {
public:
    int value = 0;

protected:
    // Reads Instance before value is set: the object must already be registered at this point, or
    // the call would start another creation and never end.
    void Init() override {
        ++counters().inits;
        // Reading Instance from Init gets the object being initialised.
        counters().seenInInit = &Instance();
        value = 42;
    }
    void Release() override { ++counters().releases; }
};

class Failing : public Kovra::Singleton<Failing> {
public:
    static inline int attempts = 0;

protected:
    void Init() override {
        ++attempts;
        throw std::runtime_error("init failed");
    }
};

class Plain : public Kovra::Singleton<Plain> {};

TEST(SingletonTest, InitThatReadsInstanceSeesTheSameObjectAndRunsOnce) {
    Service& first = Service::Instance();
    EXPECT_EQ(counters().seenInInit, &first);
    EXPECT_EQ(&Service::GetInstance(), &first);
    EXPECT_EQ(counters().inits, 1);
    EXPECT_EQ(first.value, 42);
}

// The counts assume that no Service exists when the test starts. The first destroy then finds
// nothing, the two accesses that create an object bring inits to 2, and only the one destroy that
// meets an object counts as a release.
TEST(SingletonTest, DestoryInstanceReleasesAndTheNextAccessMakesAFreshOne) {
    Service::DestoryInstance();
    EXPECT_EQ(counters().releases, 0) << "no instance: nothing to release";
    Service::Instance().value = 7;
    Service::DestoryInstance();
    EXPECT_EQ(counters().releases, 1);
    Service::DestoryInstance();
    EXPECT_EQ(counters().releases, 1);
    EXPECT_EQ(Service::Instance().value, 42) << "a new object whose Init ran";
    EXPECT_EQ(counters().inits, 2);
}

TEST(SingletonTest, AnExceptionFromInitReachesTheCallerAndInitIsNotRetried) {
    EXPECT_THROW(Failing::Instance(), std::runtime_error);
    // The object was registered before Init threw, so this call returns it although its Init never
    // finished. Callers that catch the first exception get an object that is not fully set up.
    EXPECT_NO_THROW(Failing::Instance());
    EXPECT_EQ(Failing::attempts, 1);
}

TEST(SingletonTest, BaseInitAndReleaseDoNothing) {
    Plain& p = Plain::Instance();
    EXPECT_EQ(&Plain::Instance(), &p);
    Plain::DestoryInstance();
}

}  // namespace
