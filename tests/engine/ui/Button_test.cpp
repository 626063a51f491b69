// The button's click event: run-time listeners, scene-wired ones, and when a click lands.
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "support/EngineTest.h"

namespace {

using Engine::UI::Button;

class ButtonTest : public Kovra::Testing::EngineTest {
protected:
    ButtonTest() : object(runtime().CreateObject("Confirm")), button(object->Add<Button>()) {}
    // Declared before the button because members are initialised in declaration order and the
    // button is added through this handle.
    Engine::Ref<Engine::SceneObject> object;
    Engine::Ref<Button> button;
    std::vector<std::string> calls;
};

TEST_F(ButtonTest, RemoveAllListenersDropsOnlyTheRunTimeOnes) {
    // A persistent listener stands for one wired in the scene. It survives RemoveAllListeners and
    // is called ahead of the run-time listener in this test.
    button->OnClick().AddPersistentListener([this] { calls.push_back("wired"); });
    button->OnClick().AddListener([this] { calls.push_back("first"); });
    button->OnClick().RemoveAllListeners();
    button->OnClick().AddListener([this] { calls.push_back("second"); });
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(calls, (std::vector<std::string>{"wired", "second"}));
}

TEST_F(ButtonTest, AListenerThatRewiresTheEventChangesOnlyTheNextClick) {
    button->OnClick().AddListener([this] {
        calls.push_back("old");
        // Runs while the event is still calling its listeners. The click in progress must go on to
        // \"old2\", although that listener has just been removed, and must not reach the one added
        // below.
        button->OnClick().RemoveAllListeners();
        button->OnClick().AddListener([this] { calls.push_back("new"); });
    });
    button->OnClick().AddListener([this] { calls.push_back("old2"); });
    button->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"old", "old2"}));
    button->Click();
    // The second click adds only \"new\": both old listeners are gone, and the listener that did
    // the rewiring went with them, so it does not rewire again.
    EXPECT_EQ(calls, (std::vector<std::string>{"old", "old2", "new"}));
}

TEST_F(ButtonTest, AClickLandsOnlyOnAnActiveEnabledInteractableButton) {
    button->OnClick().AddListener([this] { calls.push_back("click"); });
    struct Case {
        const char* what;
        bool active, enabled, interactable, lands;
    };
    // Each row after the first switches off just one of the three conditions, so a failure points
    // to the condition that was ignored.
    const Case cases[] = {
        {"ready", true, true, true, true},
        {"object inactive", false, true, true, false},
        {"component disabled", true, false, true, false},
        {"not interactable", true, true, false, false},
    };
    for (const auto& c : cases) {
        calls.clear();
        // All three states are set for every row, so nothing is inherited from the row before.
        object->SetActive(c.active);
        button->SetEnabled(c.enabled);
        button->SetInteractable(c.interactable);
        EXPECT_EQ(button->Click(), c.lands) << c.what;
        EXPECT_EQ(calls.size(), c.lands ? 1u : 0u) << c.what;
    }
    runtime().DestroyNow(button);
    calls.clear();
    EXPECT_FALSE(button->Click()) << "destroyed";
    EXPECT_TRUE(calls.empty());
}

}  // namespace
