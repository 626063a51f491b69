#pragma once
// Behaviour attached to a scene object. The runtime calls, on the main thread:
//   OnWake, OnEnable   inside Add<T>() on an active object, else when it first becomes active
//   OnStart            phase 2 of the next frame, when enabled and active; may be a routine
//   OnUpdate           phase 3, every frame once started
//   OnLateUpdate       phase 5, every frame once started
//   OnDisable          when disabled, deactivated or destroyed after OnEnable
//   OnDestroy          when destroyed after it woke
//   OnFocus, OnQuit    when the application gains or loses focus, and before it quits
// An exception escaping a callback is logged as an exception line.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Engine {

class SceneObject;
class Runtime;

class Component : public Object {
public:
    Component();
    ~Component() override;

    // The object this component is attached to (alive or destroyed).
    SceneObject& Owner() const;
    Ref<SceneObject> GetSceneObject() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // Its start callback has run (its first stretch, for a start routine).
    bool HasStarted() const { return started_; }

    // Starts a routine owned by this component; its first stretch runs now.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Handlers for messages sent to this component's object by name (reports from native code).
    using MessageHandler = std::function<void(const std::string& text)>;
    void RegisterMessage(std::string method, MessageHandler handler);
    // Runs the handler for `method` if there is one; true when it ran.
    bool HandleMessage(const std::string& method, const std::string& text);

    template <class T>
    Ref<T> Self() {
        return Ref<T>(std::dynamic_pointer_cast<T>(shared_from_this()));
    }

protected:
    virtual void OnWake() {}
    virtual void OnEnable() {}
    virtual Routine OnStart() { return {}; }
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnFocus(bool /*hasFocus*/) {}
    virtual void OnQuit() {}
    virtual void OnParentChanged() {}
    virtual void OnCanvasHierarchyChanged() {}

private:
    friend class Runtime;
    friend class SceneObject;

    // Strong, so a destroyed component can still name its object; the object drops
    // its components when it is destroyed, which breaks the cycle.
    std::shared_ptr<SceneObject> owner_;
    std::vector<std::pair<std::string, MessageHandler>> messages_;
    int64_t wakeFrame_ = 0;
    bool enabled_ = true;
    bool woken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroying_ = false;
};

}  // namespace Engine
