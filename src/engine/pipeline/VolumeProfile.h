/*
 * Stores components as the same type-and-pointer entries a stack uses, so the volume manager can
 * match the two by type. Add gets a component from the manager's factory and appends it, and the
 * lookups search the entries in order.
 */
#pragma once
// A shared set of volume component overrides, one component per type.
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Errors.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/pipeline/VolumeManager.h"

namespace Engine {

class VolumeProfile : public Object {
public:
    explicit VolumeProfile(std::string name = {}) : Object(std::move(name)) {}
    static Ref<VolumeProfile> Create(std::string name = {}) {
        return Ref<VolumeProfile>(std::make_shared<VolumeProfile>(std::move(name)));
    }

    // Makes the component through the volume system; `overrides` sets every override state.
    template <class T>
    T& Add(bool overrides = false) {
        // Checked before anything is made, so a refused duplicate leaves the profile unchanged.
        if (Find(typeid(T))) throw InvalidOperationError("the profile already has this component");
        auto component = VolumeManager::Make(typeid(T));
        component->SetAllOverridesTo(overrides);
        // The pointer is taken before ownership moves into the entry. It stays good when the
        // vector grows, because growth moves the entries and not the components they point to.
        auto* raw = static_cast<T*>(component.get());
        entries_.push_back({typeid(T), std::move(component)});
        return *raw;
    }
    template <class T>
    T* TryGet() const {
        return static_cast<T*>(Find(typeid(T)));
    }
    VolumeComponent* Find(std::type_index type) const {
        for (const auto& e : entries_)
            if (e.type == type) return e.component.get();
        return nullptr;
    }
    const std::vector<VolumeStack::Entry>& Components() const { return entries_; }

private:
    std::vector<VolumeStack::Entry> entries_;
};

}  // namespace Engine
