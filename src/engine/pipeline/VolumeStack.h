#pragma once
// One instance of every registered volume component type, holding the values
// blended for a camera. Components of types registered after the stack was made
// are made on their first request. The stack calls OnEnable on each component it
// makes and OnDisable when it drops it; Recreate makes them all anew (so they read
// device answers again in their enable hooks).
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/pipeline/VolumeComponent.h"

namespace Engine {

class VolumeStack {
public:
    struct Entry {
        std::type_index type;
        std::unique_ptr<VolumeComponent> component;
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
    const std::vector<Entry>& Components() const { return entries_; }
    void Recreate();

private:
    void Drop();
    std::vector<Entry> entries_;
};

}  // namespace Engine
