#pragma once
// A part of the engine that takes a turn in the frame loop (HTTP transfers, the
// asset-package system, tweens, the render pipeline...). Services are owned by the
// runtime, made on first use, and called in ascending order within each phase.
namespace Engine {

class Runtime;

// The phases a service takes a turn in; a service names only those it uses, so an
// idle frame does not pay for hooks that do nothing.
enum ServicePhase : unsigned {
    kExternalInputPhase = 1u << 0,
    kAfterUpdatePhase = 1u << 1,
    kRenderPhase = 1u << 2,
    kEndOfFramePhase = 1u << 3,
    kAllServicePhases = kExternalInputPhase | kAfterUpdatePhase | kRenderPhase | kEndOfFramePhase,
};

class RuntimeService {
public:
    explicit RuntimeService(Runtime& runtime) : runtime_(runtime) {}
    virtual ~RuntimeService() = default;
    RuntimeService(const RuntimeService&) = delete;
    RuntimeService& operator=(const RuntimeService&) = delete;

    // Order within a phase; lower runs first.
    virtual int Order() const { return 100; }
    // Read once, when the service is added.
    virtual unsigned Phases() const { return kAllServicePhases; }
    // Phase 1, after the messages to named objects are delivered.
    virtual void OnExternalInput() {}
    // Phase 3, after the components' updates.
    virtual void OnAfterUpdate() {}
    // Phase 5, after the late updates.
    virtual void OnRender() {}
    // Phase 6, after the deferred destroys.
    virtual void OnEndOfFrame() {}
    // The runtime is going away; objects are already destroyed.
    virtual void OnShutdown() {}

    Runtime& GetRuntime() const { return runtime_; }

private:
    Runtime& runtime_;
};

}  // namespace Engine
