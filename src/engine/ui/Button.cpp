/*
 * Invokes the click event synchronously, so listeners have finished by the time Click returns
 * true; a refused click runs none.
 */
#include "engine/ui/Button.h"

namespace Engine::UI {

bool Button::Click() {
    if (!IsDestroyed() && IsActiveAndEnabled() && interactable_) {
        onClick_.Invoke();
        return true;
    }
    return false;
}

void Button::DescribeType(ComponentType<Button>& type) { type.Field("interactable", &Button::interactable_); }

}  // namespace Engine::UI

KOVRA_REGISTER_COMPONENT(Engine::UI::Button, "Button")
