#pragma once
// A button: state only. Click() stands for the player's tap; it fires the click
// event only while the button is active, enabled and interactable.
// Scene field: "interactable".
#include "engine/ComponentRegistry.h"
#include "engine/ui/UIEvent.h"

namespace Engine::UI {

class Button : public Component {
public:
    UIEvent& OnClick() { return onClick_; }
    const UIEvent& OnClick() const { return onClick_; }

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }

    // True when the click reached the event.
    bool Click();

    static void DescribeType(ComponentType<Button>& type);

private:
    UIEvent onClick_;
    bool interactable_ = true;
};

}  // namespace Engine::UI
