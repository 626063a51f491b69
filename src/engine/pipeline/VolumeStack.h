#pragma once
// One instance of every registered volume component type, holding the values
// blended for a camera. Components of types registered after the stack was made
// are made on their first request. The stack calls OnEnable on each component it
// makes and OnDisable when it drops it; Recreate makes them all anew (so they read
// device answers again in their enable hooks). Handles to dropped components
// expire.
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/pipeline/VolumeComponent.h"

namespace Engine {

class VolumeStack {
public:
    struct Entry {
        std::type_index type;
        // Shared so a holder of a weak handle can tell a dropped component apart.
        std::shared_ptr<VolumeComponent> component;
    };

    VolumeStack();
    ~VolumeStack();
    VolumeStack(const VolumeStack&) = delete;
    VolumeStack& operator=(const VolumeStack&) = delete;

    // Null for a type that is not registered.
    template <class T>
    T* GetComponent() {
        return static_cast<T*>(GetComponent(typeid(T)));
    }
    VolumeComponent* GetComponent(std::type_index type);
    // A handle that expires when the stack drops the component (Recreate, destruction).
    template <class T>
    std::weak_ptr<T> GetComponentHandle() {
        GetComponent(typeid(T));
        for (auto& e : entries_)
            if (e.type == typeid(T)) return std::static_pointer_cast<T>(e.component);
        return {};
    }
    const std::vector<Entry>& Components() const { return entries_; }
    void Recreate();

private:
    void Drop();
    std::vector<Entry> entries_;
};

}  // namespace Engine
