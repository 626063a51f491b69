#pragma once
// Step routines: C++20 coroutines resumed by the frame loop.
//
//   Engine::Routine Fade() {
//       co_await Engine::WaitScaled(2.0);   // scaled engine time
//       co_await Engine::NextFrame();       // resumes in a later frame's routine pass
//       co_await request;                   // anything with IsDone(): resumes once it is done
//       co_await LoadChild();               // another routine: runs its first stretch at once;
//   }                                       // the parent resumes in the frame the child ends
//
// A routine runs its first stretch inside the call that starts it
// (Component::StartRoutine, or co_await by a parent); an exception thrown there
// reaches the starter. Later stretches run in phase 4 of Runtime::Tick; an
// exception escaping one is logged as an exception line and ends that chain only.
// Destroying the owning component, or StopAllRoutines(), destroys the frames.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace Engine {

class Runtime;
class Component;
struct RoutineTask;

struct NextFrame {};
struct WaitScaled {
    explicit WaitScaled(double s) : seconds(s) {}
    double seconds;
};
struct WaitRealtime {
    explicit WaitRealtime(double s) : seconds(s) {}
    double seconds;
};

template <class T>
concept Completable = requires(const T& op) {
    { op.IsDone() } -> std::convertible_to<bool>;
};

enum class WaitKind : uint8_t { None, NextFrame, Scaled, Realtime, Operation };

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // An empty routine has nothing to run (a start callback that is not a routine).
    bool IsEmpty() const { return !handle_; }
    bool IsDone() const { return !handle_ || handle_.done(); }

private:
    friend class Runtime;
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Where a suspended chain waits; one per routine started by Runtime::StartRoutine.
struct RoutineTask {
    Routine root;
    std::shared_ptr<Component> owner;  // keeps the owner's memory while its code may run
    std::coroutine_handle<> resumePoint;
    WaitKind wait = WaitKind::None;
    int64_t waitFrame = 0;
    int64_t targetMicros = 0;
    const void* operation = nullptr;
    bool (*operationDone)(const void*) = nullptr;
    std::shared_ptr<const void> operationKeepAlive;
    int running = 0;
    bool stopped = false;
    bool finished = false;
};

namespace detail {
void SuspendOn(RoutineTask* task, std::coroutine_handle<> h, WaitKind kind, double seconds);
void SuspendOnOperation(RoutineTask* task, std::coroutine_handle<> h, const void* op,
                        bool (*done)(const void*), std::shared_ptr<const void> keepAlive);

template <class Op>
bool OperationDone(const void* op) {
    return static_cast<const Op*>(op)->IsDone();
}
}  // namespace detail

struct Routine::promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept {
            auto next = h.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    struct TimeAwaiter {
        WaitKind kind;
        double seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) { detail::SuspendOn(h.promise().task, h, kind, seconds); }
        void await_resume() const noexcept {}
    };
    TimeAwaiter await_transform(NextFrame) { return {WaitKind::NextFrame, 0}; }
    TimeAwaiter await_transform(WaitScaled w) { return {WaitKind::Scaled, w.seconds}; }
    TimeAwaiter await_transform(WaitRealtime w) { return {WaitKind::Realtime, w.seconds}; }

    struct ChildAwaiter {
        Routine child;
        bool await_ready() const noexcept { return child.IsDone(); }
        std::coroutine_handle<> await_suspend(Handle parent) {
            auto& p = child.handle_.promise();
            p.task = parent.promise().task;
            p.continuation = parent;
            return child.handle_;
        }
        void await_resume() {
            if (child.handle_ && child.handle_.promise().exception)
                std::rethrow_exception(child.handle_.promise().exception);
        }
    };
    ChildAwaiter await_transform(Routine&& child) { return {std::move(child)}; }

    template <class Op>
    struct OperationAwaiter {
        const Op* op;
        std::shared_ptr<const void> keepAlive;
        bool await_ready() const { return op == nullptr || op->IsDone(); }
        void await_suspend(Handle h) {
            detail::SuspendOnOperation(h.promise().task, h, op, &detail::OperationDone<Op>, keepAlive);
        }
        void await_resume() const noexcept {}
    };
    template <Completable Op>
        requires(!std::is_same_v<std::remove_cvref_t<Op>, Routine>)
    OperationAwaiter<std::remove_cvref_t<Op>> await_transform(Op& op) {
        return {&op, nullptr};
    }
    template <Completable Op>
    OperationAwaiter<Op> await_transform(const std::shared_ptr<Op>& op) {
        return {op.get(), op};
    }
    // A temporary operation lives in the awaiter, which lives in the frame while suspended.
    template <Completable Op>
    struct OwnedOperationAwaiter {
        Op op;
        bool await_ready() const { return op.IsDone(); }
        void await_suspend(Handle h) {
            detail::SuspendOnOperation(h.promise().task, h, &op, &detail::OperationDone<Op>, nullptr);
        }
        void await_resume() const noexcept {}
    };
    template <Completable Op>
        requires(!std::is_reference_v<Op> && !std::is_same_v<Op, Routine>)
    OwnedOperationAwaiter<Op> await_transform(Op&& op) {
        return {std::move(op)};
    }
};

// A started routine, as seen from outside: awaitable, stoppable.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : task_(std::move(task)) {}
    bool IsDone() const {
        auto t = task_.lock();
        return !t || t->finished || t->stopped;
    }
    std::shared_ptr<RoutineTask> Task() const { return task_.lock(); }

private:
    std::weak_ptr<RoutineTask> task_;
};

}  // namespace Engine
