/*
 * Links a component to its scene object and, through it, to the runtime, which does the work of
 * enabling and of running routines. Message handlers are the exception: they are stored and run
 * here. Until an owner is set, calls that can't do without one throw, and the others settle for a
 * local answer.
 */
#include "engine/Component.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace Engine {

Component::Component() = default;
Component::~Component() = default;

SceneObject& Component::Owner() const {
    if (!owner_) throw MissingObjectError("the component is not attached to a scene object");
    return *owner_;
}

Ref<SceneObject> Component::GetSceneObject() const { return Ref<SceneObject>(owner_); }

void Component::SetEnabled(bool enabled) {
    // Without an owner there is no runtime to tell, so only the flag changes.
    if (!owner_) {
        enabled_ = enabled;
        return;
    }
    owner_->GetRuntime().SetComponentEnabled(*this, enabled);
}

bool Component::IsActiveAndEnabled() const {
    return owner_ && !IsDestroyed() && enabled_ && owner_->ActiveInHierarchy();
}

// Throws on an unattached component, whereas StopAllRoutines then does nothing.
RoutineHandle Component::StartRoutine(Routine routine) { return Owner().GetRuntime().StartRoutine(std::move(routine), this); }

void Component::StopRoutine(const RoutineHandle& handle) { Owner().GetRuntime().StopRoutine(handle); }

void Component::StopAllRoutines() {
    if (owner_) owner_->GetRuntime().StopAllRoutines(*this);
}

// Replacing an existing entry keeps names unique, so the first match in HandleMessage is the only
// one.
void Component::RegisterMessage(std::string method, MessageHandler handler) {
    for (auto& [name, existing] : messages_)
        if (name == method) {
            existing = std::move(handler);
            return;
        }
    messages_.emplace_back(std::move(method), std::move(handler));
}

bool Component::HandleMessage(const std::string& method, const std::string& text) {
    for (auto& [name, handler] : messages_)
        if (name == method && handler) {
            auto copy = handler;  // the handler may replace itself
            copy(text);
            // Returning at once matters: the handler may have registered more messages, which can
            // reallocate the list this loop walks.
            return true;
        }
    return false;
}

}  // namespace Engine
