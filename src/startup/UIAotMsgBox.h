#pragma once
// The start-up's message box, laid out in the boot scene: a localised title and
// content and one confirm button. Hidden from its wake until the first Show, then
// shown for good: confirming runs the action and leaves the box as it is.
#include <functional>
#include <string_view>

#include "engine/ComponentRegistry.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class UIAotMsgBox : public Engine::Component {
public:
    // The box that woke last; kept after that box is destroyed. Absent before any woke.
    inline static Engine::Ref<UIAotMsgBox> Instance;

    // Texts are looked up in the language table. A later Show replaces the texts
    // and the action; an absent action makes confirming do nothing.
    void Show(std::string_view titleKey, std::string_view contentKey, std::function<void()> confirmAction);

    static void DescribeType(Engine::ComponentType<UIAotMsgBox>& type);

protected:
    void OnWake() override;

private:
    Engine::Ref<Engine::SceneObject> _content;
    Engine::Ref<Engine::UI::Text> _txtTitle;
    Engine::Ref<Engine::UI::Text> _txtContent;
    Engine::Ref<Engine::UI::Button> _btnConfirm;
};
