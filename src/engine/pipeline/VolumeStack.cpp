/*
 * Fills a stack with one component per registered type and pairs each creation with an enable hook
 * and each removal with a disable hook. Construction and Recreate fill it eagerly, and
 * GetComponent adds types that came later.
 */
#include "engine/pipeline/VolumeStack.h"

#include "engine/pipeline/VolumeManager.h"

namespace Engine {

VolumeStack::VolumeStack() {
    for (const auto& t : VolumeManager::ComponentTypes()) {
        entries_.push_back({t.type, t.factory()});
        entries_.back().component->OnEnable();
    }
}

VolumeStack::~VolumeStack() { Drop(); }

void VolumeStack::Drop() {
    // All disable hooks run before the entries are cleared, so each one still finds its sibling
    // components alive.
    for (auto& e : entries_) e.component->OnDisable();
    entries_.clear();
}

VolumeComponent* VolumeStack::GetComponent(std::type_index type) {
    for (auto& e : entries_)
        if (e.type == type) return e.component.get();
    const auto* t = VolumeManager::FindType(type);
    if (!t) return nullptr;
    entries_.push_back({type, t->factory()});
    entries_.back().component->OnEnable();
    return entries_.back().component.get();
}

void VolumeStack::Recreate() {
    Drop();
    for (const auto& t : VolumeManager::ComponentTypes()) {
        entries_.push_back({t.type, t.factory()});
        entries_.back().component->OnEnable();
    }
}

}  // namespace Engine
