#include "engine/ui/UIEvent.h"

namespace Engine::UI {

void UIEvent::AddListener(Listener listener) {
    if (listener) runtime_.push_back(std::move(listener));
}

void UIEvent::AddPersistentListener(Listener listener) {
    if (listener) persistent_.push_back(std::move(listener));
}

void UIEvent::Invoke() const {
    // Persistent calls first, as the scene wired them, then the run-time ones.
    std::vector<Listener> snapshot = persistent_;
    snapshot.insert(snapshot.end(), runtime_.begin(), runtime_.end());
    for (const auto& listener : snapshot) listener();
}

}  // namespace Engine::UI
