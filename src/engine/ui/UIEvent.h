#pragma once
// A UI element's event (a button's click). Listeners added at run time can be
// removed all at once; listeners that a scene wired in stay. Invoke calls a
// snapshot, so a listener may add or remove listeners (the change applies to the
// next Invoke). A listener's exception stops the later ones and reaches the caller.
#include <cstddef>
#include <functional>
#include <vector>

namespace Engine::UI {

class UIEvent {
public:
    using Listener = std::function<void()>;

    void AddListener(Listener listener);
    // Run-time listeners only.
    void RemoveAllListeners() { runtime_.clear(); }
    void Invoke() const;

    // For wiring done by the scene or its owner; not touched by RemoveAllListeners.
    void AddPersistentListener(Listener listener);
    size_t ListenerCount() const { return persistent_.size() + runtime_.size(); }

private:
    std::vector<Listener> persistent_;
    std::vector<Listener> runtime_;
};

}  // namespace Engine::UI
