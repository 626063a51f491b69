// Step routines: eager first stretch, the frame each kind of wait resumes on,
// nesting, stopping with the owner, and exceptions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "support/EngineTest.h"

namespace {

using Engine::NextFrame;
using Engine::Routine;
using Engine::WaitRealtime;
using Engine::WaitScaled;

// Stands for an operation that finishes some time after the wait on it began. The routine awaits
// it directly and must look at this very object, since done is set later from outside.
struct Flag {
    bool done = false;
    bool IsDone() const { return done; }
};

class Host : public Engine::Component {};

class RoutineTest : public Kovra::Testing::EngineTest {
protected:
    // The base class is built before this initialiser runs, so runtime() is ready to use here.
    Engine::Ref<Host> host = runtime().CreateObject("Host")->Add<Host>();
    int64_t Frame() { return runtime().Clock().FrameCount(); }
};

// One row of the wait table. The body writes the frame it resumed in to resumedAt; the optional
// drive step changes the flag between ticks. Counting starts at frame 0, so a wait for the next
// frame resumes in frame 1.
struct WaitCase {
    const char* name;
    double timeScale;
    std::function<Routine(int64_t& resumedAt, Flag& flag)> body;
    std::function<void(Flag&, int64_t frame)> drive;  // runs before each tick
    int64_t expectedFrame;                            // -1: never within the frames run
};

TEST_F(RoutineTest, EachWaitResumesOnItsFrame) {
    const std::vector<WaitCase> cases = {
        {"next frame", 1.0, [](int64_t& at, Flag&) -> Routine { co_await NextFrame(); at = Engine::Time::FrameCount(); },
         nullptr, 1},
        // 2 s of scaled time at 60 frames a second: 16667 us frames, 120 frames = 2.00004 s.
        {"scaled 2 s", 1.0, [](int64_t& at, Flag&) -> Routine { co_await WaitScaled(2.0); at = Engine::Time::FrameCount(); },
         nullptr, 120},
        {"scaled with time scale 0", 0.0,
         [](int64_t& at, Flag&) -> Routine { co_await WaitScaled(0.1); at = Engine::Time::FrameCount(); }, nullptr, -1},
        {"real 0.2 s with time scale 0", 0.0,
         [](int64_t& at, Flag&) -> Routine { co_await WaitRealtime(0.2); at = Engine::Time::FrameCount(); }, nullptr, 12},
        {"operation done in frame 5", 1.0,
         [](int64_t& at, Flag& f) -> Routine { co_await f; at = Engine::Time::FrameCount(); },
         [](Flag& f, int64_t frame) { f.done = frame >= 4; }, 5},
        {"child routine", 1.0,
         [](int64_t& at, Flag&) -> Routine {
             // The child starts at once in frame 0 and waits twice, so it ends in frame 2. The
             // parent goes on in that same frame, which is why 2 is expected and not 3.
             co_await []() -> Routine {
                 co_await NextFrame();
                 co_await NextFrame();
             }();
             at = Engine::Time::FrameCount();
         },
         nullptr, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own runtime, so that frames count from 0 and a time scale of 0 does
        // not leak into the next case.
        Engine::Runtime fresh;
        fresh.Clock().SetTimeScale(c.timeScale);
        auto owner = fresh.CreateObject("H")->Add<Host>();
        int64_t resumedAt = -1;
        Flag flag;
        owner->StartRoutine(c.body(resumedAt, flag));
        EXPECT_EQ(resumedAt, -1) << "a wait never ends inside the starting call";
        // At most 200 ticks, enough for the longest wait of 120 frames; resumedAt still at -1
        // afterwards means the wait did not end. The real-time case ends at 12, as 11 frames of
        // 16667 us make 183337 us and 12 make 200004.
        for (int i = 0; i < 200 && resumedAt < 0; ++i) {
            // The flag is driven with the frame count from before the tick. It turns true when
            // that count is 4, and the tick that follows is frame 5, where the routine resumes.
            if (c.drive) c.drive(flag, fresh.Clock().FrameCount());
            fresh.Tick(1.0 / 60);
        }
        EXPECT_EQ(resumedAt, c.expectedFrame);
        // Engine::Time takes no runtime and answers for the current one, so the fixture's runtime
        // is made current again before the fresh one goes out of scope.
        runtime().MakeCurrent();
    }
}

// Coroutine lambdas below capture nothing: a closure dies with its full expression,
// so state goes in by reference parameter (parameters live in the routine's frame).
using Steps = std::vector<std::string>;
// Labels a step with the frame it ran in, such as "child@0", so one list checks both order and
// timing.
std::string At(const char* what) { return std::string(what) + "@" + std::to_string(Engine::Time::FrameCount()); }

TEST_F(RoutineTest, FirstStretchRunsInsideStartRoutine) {
    Steps steps;
    host->StartRoutine([](Steps& s) -> Routine {
        s.push_back("first");
        co_await NextFrame();
        s.push_back("second");
    }(steps));
    // No tick has run yet: everything up to the first wait happens inside StartRoutine itself.
    EXPECT_EQ(steps, (Steps{"first"}));
    Tick();
    EXPECT_EQ(steps, (Steps{"first", "second"}));
}

Routine Child(Steps& s) {
    s.push_back(At("child"));
    co_await NextFrame();
    s.push_back(At("child-end"));
}

TEST_F(RoutineTest, ParentResumesInTheFrameTheChildEnds) {
    Steps steps;
    host->StartRoutine([](Steps& s) -> Routine {
        co_await Child(s);
        s.push_back(At("parent"));
        co_await Child(s);
        s.push_back(At("parent-end"));
    }(steps));
    // The first child ends in frame 1, and the parent resumes and starts the second child in that
    // frame too. Neither handover costs a frame, so two one-frame children finish in frame 2; the
    // third frame shows that nothing runs after that.
    RunFrames(3);
    EXPECT_EQ(steps, (Steps{"child@0", "child-end@1", "parent@1", "child@1", "child-end@2", "parent-end@2"}));
}

TEST_F(RoutineTest, ExceptionInTheFirstStretchReachesTheStarter) {
    auto failing = []() -> Routine {
        throw Engine::ArgumentError("early");
        // Never reached, but a lambda is a coroutine only if its body contains a co_ keyword.
        co_return;
    };
    EXPECT_THROW(host->StartRoutine(failing()), Engine::ArgumentError);
    // A routine that failed while starting must not stay listed as running.
    EXPECT_EQ(runtime().RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, ExceptionInALaterStretchIsLoggedAndEndsOnlyThatChain) {
    int otherSteps = 0;
    host->StartRoutine([]() -> Routine {
        co_await NextFrame();
        co_await []() -> Routine {
            co_await NextFrame();
            throw Engine::FormatError("late");
        }();
        ADD_FAILURE() << "the parent must not go on after its child threw";
    }());
    host->StartRoutine([](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    }(otherSteps));
    // The parent starts its child in frame 1, and the child throws in frame 2. The parent has no
    // handler, so it ends too, and one line is logged with the type name and message.
    RunFrames(4);
    EXPECT_TRUE(log().Has(Engine::LogLevel::Exception, "Engine::FormatError: late")) << DumpLog();
    // One step while starting plus one in each of four frames: the failing chain did not disturb
    // its neighbour, which is the one routine still running.
    EXPECT_EQ(otherSteps, 5);
    EXPECT_EQ(runtime().RunningRoutineCount(), 1u);
}

TEST_F(RoutineTest, ParentMayCatchItsChildsException) {
    bool caught = false;
    host->StartRoutine([](bool& c) -> Routine {
        try {
            // The child's exception comes out of the parent's co_await, so an ordinary try block
            // catches it. Once caught it is not logged.
            co_await []() -> Routine {
                co_await NextFrame();
                throw Engine::ArgumentError("x");
            }();
        } catch (const Engine::ArgumentError&) {
            c = true;
        }
    }(caught));
    RunFrames(2);
    EXPECT_TRUE(caught);
    EXPECT_EQ(log().Count(Engine::LogLevel::Exception), 0u);
}

TEST_F(RoutineTest, DestroyingTheOwnerDestroysTheFramesAndRunsTheirDestructors) {
    auto alive = std::make_shared<int>(0);
    std::weak_ptr<int> watch = alive;
    int steps = 0;
    // The shared pointer is moved into the routine's parameter, leaving the frame as its sole
    // owner. The weak pointer can therefore expire only when the frame is destroyed.
    host->StartRoutine([](int& n, std::shared_ptr<int> held) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
        (void)held;
    }(steps, std::move(alive)));
    Tick();
    runtime().Destroy(host->GetSceneObject());
    Tick();  // still runs in this frame; destroyed at its end
    // Step 1 ran while starting, step 2 in the first tick and step 3 in the tick after Destroy.
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(watch.expired());
    RunFrames(2);
    EXPECT_EQ(steps, 3);
}

TEST_F(RoutineTest, StopAllRoutinesFromInsideARoutineStopsAtItsNextWait) {
    int steps = 0;
    host->StartRoutine([](int& n, Host& h) -> Routine {
        ++n;
        co_await NextFrame();
        h.StopAllRoutines();
        ++n;  // runs: the stop takes effect when the routine next waits
        co_await NextFrame();
        ++n;
    }(steps, *host));
    RunFrames(3);
    // The third increment is never reached, and the count of 0 shows that the stopped routine was
    // removed.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(runtime().RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, AwaitingAStartedRoutineWaitsUntilItEnds) {
    auto handle = host->StartRoutine([]() -> Routine {
        co_await NextFrame();
        co_await NextFrame();
    }());
    int64_t resumed = -1;
    host->StartRoutine([](Engine::RoutineHandle h, int64_t& at) -> Routine {
        // A handle can be awaited by a routine that did not start the other one; here both belong
        // to the same host and are started separately.
        co_await h;
        at = Engine::Time::FrameCount();
    }(handle, resumed));
    RunFrames(4);
    EXPECT_EQ(resumed, 2) << "the awaited routine started first, so it ends earlier in the same pass";
}

TEST_F(RoutineTest, ARoutineThatYieldsNextFrameInThePassResumesNextFrame) {
    std::vector<int64_t> frames;
    host->StartRoutine([](std::vector<int64_t>& f) -> Routine {
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame();
            f.push_back(Engine::Time::FrameCount());
        }
    }(frames));
    RunFrames(5);
    // Waiting again while the routines are being run must not resume the routine twice in one
    // pass, which would repeat a frame number. The two extra frames show that it has ended.
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 3}));
}

}  // namespace
