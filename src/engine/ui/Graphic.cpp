/*
 * Passes the base material through the object's modifiers, each receiving the previous one's
 * result; without modifiers the base comes back unchanged. Destroyed components are skipped.
 */
#include "engine/ui/Graphic.h"

#include "engine/SceneObject.h"

namespace Engine::UI {

Ref<Material> Graphic::GetModifiedMaterial(const Ref<Material>& baseMaterial) const {
    Ref<Material> current = baseMaterial;
    for (const auto& component : Owner().Components()) {
        if (component->IsDestroyed()) continue;
        if (auto* modifier = dynamic_cast<IMaterialModifier*>(component.get()))
            current = modifier->GetModifiedMaterial(current);
    }
    return current;
}

}  // namespace Engine::UI
