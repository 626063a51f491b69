// Text elements, and the names the UI toolkit registers for scenes.
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <typeindex>

#include "engine/ComponentRegistry.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "support/EngineTest.h"

namespace {

class UITextTest : public Kovra::Testing::EngineTest {};

TEST_F(UITextTest, EveryToolkitTypeIsRegisteredUnderItsShortName) {
    const struct {
        const char* name;
        std::type_index type;
    } cases[] = {
        {"Text", typeid(Engine::UI::Text)},     {"Button", typeid(Engine::UI::Button)},
        {"Image", typeid(Engine::UI::Image)},   {"Slider", typeid(Engine::UI::Slider)},
        {"CanvasGroup", typeid(Engine::UI::CanvasGroup)},
    };
    for (const auto& c : cases) {
        const auto* info = Engine::ComponentRegistry::Global().Find(c.name);
        ASSERT_NE(info, nullptr) << c.name;
        EXPECT_EQ(info->Type(), c.type) << c.name;
    }
}

TEST_F(UITextTest, TheSceneSetsTheTextAndReferencesFindIt) {
    struct Holder : Engine::Component {
        Engine::Ref<Engine::UI::Text> label;
    };
    static bool registered = (Engine::ComponentRegistry::Global().Register<Holder>("TextTestHolder").Field(
                                  "label", &Holder::label),
                              true);
    ASSERT_TRUE(registered);
    runtime().LoadScene(Engine::SceneAsset("S", Engine::ParseJson(R"({"objects": [
        {"name": "Title", "components": [{"type": "Text", "fields": {"text": "提示"}}]},
        {"name": "Box", "components": [{"type": "TextTestHolder",
            "fields": {"label": {"object": "/Title", "component": "Text"}}}]}]})")));
    auto holder = runtime().Find("/Box")->Get<Holder>();
    ASSERT_TRUE(holder && holder->label) << DumpLog();
    EXPECT_EQ(holder->label->GetText(), "提示");
    holder->label->SetText("Notice");
    EXPECT_EQ(runtime().Find("/Title")->Get<Engine::UI::Text>()->GetText(), "Notice");
}

}  // namespace
