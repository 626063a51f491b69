#pragma once
// The start-up's message box, laid out in the boot scene: a localised title and
// content and one confirm button. Hidden from its wake until the first Show, then
// shown for good: confirming runs the action and leaves the box as it is.
#include <functional>
#include <string>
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

    // What the box shows, for hosts and tools that stand in for the player's eyes
    // and finger: the number of Show calls so far, the texts, and a tap on confirm.
    int ShowCount() const { return _showCount; }
    std::string TitleText() const;
    std::string ContentText() const;
    // Taps the confirm button; false when the button cannot be tapped.
    bool Confirm();

    static void DescribeType(Engine::ComponentType<UIAotMsgBox>& type);

protected:
    void OnWake() override;

private:
    Engine::Ref<Engine::SceneObject> _content;
    Engine::Ref<Engine::UI::Text> _txtTitle;
    Engine::Ref<Engine::UI::Text> _txtContent;
    Engine::Ref<Engine::UI::Button> _btnConfirm;
    int _showCount = 0;
};
