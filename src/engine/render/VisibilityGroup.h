#pragma once
// A set of bounding spheres tested against a target camera's view once per frame
// (frame phase 5, before rendering). When a sphere's visibility changes the
// callback gets {index, isVisible, wasVisible}. Spheres start visible with no
// event. The spheres are copied in; Dispose (or destruction) stops the tests.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/Ref.h"
#include "engine/render/Bounds.h"

namespace Engine {

class Camera;

struct VisibilityEvent {
    int32_t index = 0;
    bool isVisible = false;
    bool wasVisible = false;
    bool HasBecomeVisible() const { return isVisible && !wasVisible; }
    bool HasBecomeInvisible() const { return !isVisible && wasVisible; }
};

class VisibilityGroup {
public:
    VisibilityGroup();
    ~VisibilityGroup();
    VisibilityGroup(const VisibilityGroup&) = delete;
    VisibilityGroup& operator=(const VisibilityGroup&) = delete;

    Ref<Camera> targetCamera;
    std::function<void(const VisibilityEvent&)> onStateChanged;

    void SetBoundingSpheres(std::span<const BoundingSphere> spheres);
    void SetBoundingSphereCount(int32_t count);
    int32_t BoundingSphereCount() const { return count_; }
    const std::vector<BoundingSphere>& Spheres() const { return spheres_; }
    bool IsVisible(int32_t index) const;
    // Sets a sphere's state as a test would see it from the camera; fires the event on a change.
    void ForceState(int32_t index, bool visible);
    void Dispose();
    bool IsDisposed() const { return disposed_; }

    // Called by the graphics service once per frame.
    void Evaluate();
    // The runtime went away first.
    void Detach() { attached_ = false; }

private:
    void SetState(int32_t index, bool visible);

    std::vector<BoundingSphere> spheres_;
    std::vector<bool> visible_;
    int32_t count_ = 0;
    bool disposed_ = false;
    bool attached_ = false;
};

}  // namespace Engine
