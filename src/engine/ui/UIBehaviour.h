#pragma once
// Base of the UI toolkit's behaviours. IsActive() is true between OnEnable and
// OnDisable while the object is active, so a behaviour being disabled (or
// destroyed) already counts as inactive inside its own OnDisable; subclasses
// call the base's OnEnable and OnDisable first.
#include "engine/Component.h"

namespace Engine::UI {

class UIBehaviour : public Component {
public:
    virtual bool IsActive() const { return active_ && IsActiveAndEnabled(); }
    // A canvas above this behaviour was enabled or disabled.
    void NotifyCanvasHierarchyChanged() { OnCanvasHierarchyChanged(); }

protected:
    void OnEnable() override { active_ = true; }
    void OnDisable() override { active_ = false; }

private:
    bool active_ = false;
};

}  // namespace Engine::UI
