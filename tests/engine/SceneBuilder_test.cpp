// Scenes and templates read from JSON: fields, references, error lines, wake order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Runtime.h"
#include "support/EngineTest.h"

namespace {

using Engine::Ref;
using Engine::SceneObject;

// Collects wake-ups in the order they happen. The list lives as long as the process and is shared
// by the tests, so the fixture has to empty it.
std::vector<std::string>& Woken() {
    static std::vector<std::string> woken;
    return woken;
}

// Scene files give the number and not the name: 2 is read as Auto.
enum class Mode : int32_t { Off = 0, On = 1, Auto = 2 };

// Writes its object's name and its text when it wakes. An entry such as "A:1" proves the field was
// filled in before OnWake ran.
class Label : public Engine::Component {
public:
    std::string text;
    static void DescribeType(Engine::ComponentType<Label>& t) { t.Field("text", &Label::text); }

protected:
    void OnWake() override { Woken().push_back(GetSceneObject()->Name() + ":" + text); }
};
// The string is the name that "type" uses in scene files, and the one that error lines quote.
KOVRA_REGISTER_COMPONENT(Label, "Label")

class Panel : public Engine::Component {
public:
    // Ties each name used in the file to a member; the member's C++ type decides which JSON is
    // accepted for it. A name not listed here is reported as an unknown field.
    static void DescribeType(Engine::ComponentType<Panel>& t) {
        t.Field("flag", &Panel::flag)
            .Field("count", &Panel::count)
            .Field("speed", &Panel::speed)
            .Field("mode", &Panel::mode)
            .Field("tint", &Panel::tint)
            .Field("offset", &Panel::offset)
            .Field("names", &Panel::names)
            .Field("maybe", &Panel::maybe)
            .Field("content", &Panel::content)
            .Field("title", &Panel::title)
            .Field("camera", &Panel::camera);
    }
    bool flag = false;
    // Not 0, so that a rejected value can be seen to leave the default in place.
    int32_t count = 7;
    float speed = 0;
    Mode mode = Mode::Off;
    Engine::Color tint;
    Engine::Vector3 offset;
    std::vector<std::string> names;
    // Starts out filled, so that a null in the file visibly clears it.
    std::optional<std::string> maybe = "default";
    Ref<SceneObject> content;
    Ref<Label> title;
    Ref<SceneObject> camera;

protected:
    void OnWake() override {
        // References are resolved before anything wakes.
        sawContentAtWake = static_cast<bool>(content);
        Woken().push_back(GetSceneObject()->Name() + ":panel");
    }

public:
    bool sawContentAtWake = false;
};
KOVRA_REGISTER_COMPONENT(Panel, "Panel")

class SceneBuilderTest : public Kovra::Testing::EngineTest {
protected:
    // Runs before each test, as every test gets a new fixture; wake-ups of an earlier test would
    // otherwise spoil the lists.
    SceneBuilderTest() { Woken().clear(); }
    // The asset's name, Boot, is the one that the expected error lines begin with.
    void Load(const char* json) { runtime().LoadScene(Engine::SceneAsset("Boot", Engine::ParseJson(json))); }
};

TEST_F(SceneBuilderTest, FieldsOfEveryKindAndReferencesAreSetBeforeTheSceneWakes) {
    // The camera is created in code and kept across the load. The scene's "/MainCamera" reference
    // must find it although the file does not define such an object.
    runtime().CreateObject("MainCamera");
    runtime().KeepAcrossLoads(runtime().Find("MainCamera"));
    // Root refers to Box and Title, which come later in the file, so references can be resolved
    // only after the objects exist. A path alone names an object, and "component" picks a
    // component on it.
    Load(R"({"objects": [
      {"name": "Root", "components": [{"type": "Panel", "fields": {
          "flag": true, "count": -3, "speed": 2.5, "mode": 2, "tint": [1, 0.5, 0],
          "offset": {"x": 1, "y": 2, "z": 3}, "names": ["a", "b"], "maybe": null,
          "content": {"object": "/Root/Box"},
          "title": {"object": "/Root/Box/Title", "component": "Label"},
          "camera": {"object": "/MainCamera"}}}]},
      {"name": "Box", "parent": "/Root", "active": false},
      {"name": "Title", "parent": "/Root/Box", "tag": "UICamera", "layer": 5,
       "components": [{"type": "Label", "fields": {"text": "hello"}}]}
    ]})");
    auto root = runtime().Find("/Root");
    ASSERT_TRUE(root);
    auto panel = root->Get<Panel>();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->flag);
    EXPECT_EQ(panel->count, -3);
    EXPECT_FLOAT_EQ(panel->speed, 2.5f);
    EXPECT_EQ(panel->mode, Mode::Auto);
    // The file gives three numbers for the tint; the missing alpha becomes 1.
    EXPECT_EQ(panel->tint, Engine::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(panel->offset, Engine::Vector3(1, 2, 3));
    EXPECT_EQ(panel->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(panel->maybe.has_value());
    // Box is inactive, yet it can be found by path and referred to like the others.
    EXPECT_EQ(panel->content, runtime().Find("/Root/Box"));
    EXPECT_EQ(panel->title, runtime().Find("/Root/Box/Title")->Get<Label>());
    EXPECT_EQ(panel->camera, runtime().Find("/MainCamera"));
    EXPECT_TRUE(panel->sawContentAtWake);
    auto title = runtime().Find("/Root/Box/Title");
    EXPECT_EQ(title->Tag(), "UICamera");
    EXPECT_EQ(title->Layer(), 5);
    EXPECT_EQ(Woken(), (std::vector<std::string>{"Root:panel"})) << "the inactive box's children do not wake";
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u) << DumpLog();
}

TEST_F(SceneBuilderTest, ActiveObjectsWakeInFileOrder) {
    Load(R"({"objects": [
      {"name": "A", "components": [{"type": "Label", "fields": {"text": "1"}}]},
      {"name": "B", "components": [{"type": "Label", "fields": {"text": "2"}}, {"type": "Label", "fields": {"text": "3"}}]},
      {"name": "C", "parent": "/A", "components": [{"type": "Label", "fields": {"text": "4"}}]}
    ]})");
    // C is a child of A but is listed after B, so it wakes last: the order follows the file and
    // not the tree. Components of one object wake in the order they are listed.
    EXPECT_EQ(Woken(), (std::vector<std::string>{"A:1", "B:2", "B:3", "C:4"}));
}

struct BadScene {
    const char* name;
    const char* json;
    const char* expectedError;
};

// A problem costs only the part it concerns. Each line names the scene and, below that level, the
// component type, field and object path, so the place in the file can be found. In the
// wrong-component case "/A" exists but carries no Label for the title field to use.
TEST_F(SceneBuilderTest, ProblemsAreErrorLinesAndTheRestIsBuilt) {
    const std::vector<BadScene> cases = {
        {"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}, {"type": "Label"}]}]})",
         "scene \"Boot\": unknown component type \"Nope\" on \"/A\""},
        {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Panel", "fields": {"zzz": 1}}]}]})",
         "scene \"Boot\": unknown field \"zzz\" of \"Panel\" on \"/A\""},
        {"wrong kind", R"({"objects": [{"name": "A", "components": [{"type": "Panel", "fields": {"count": "x"}}]}]})",
         "scene \"Boot\": field \"count\" of \"Panel\" on \"/A\" expects an integer"},
        {"missing reference",
         R"({"objects": [{"name": "A", "components": [{"type": "Panel", "fields": {"content": {"object": "/Nowhere"}}}]}]})",
         "scene \"Boot\": field \"content\" of \"Panel\" on \"/A\" refers to \"/Nowhere\", which is not in the scene"},
        {"wrong component",
         R"({"objects": [{"name": "A", "components": [{"type": "Panel", "fields": {"title": {"object": "/A"}}}]}]})",
         "scene \"Boot\": field \"title\" of \"Panel\" on \"/A\" finds no suitable component on \"/A\""},
        {"not a scene", R"([1, 2])", "scene \"Boot\": expects {\"objects\": [...]}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that a line from an earlier load cannot satisfy the check.
        log().Clear();
        Load(c.json);
        EXPECT_TRUE(log().Has(Engine::LogLevel::Error, c.expectedError)) << DumpLog();
    }
    // The object is built without the unknown component; a bad field keeps its default.
    log().Clear();
    Load(R"({"objects": [{"name": "A", "components": [{"type": "Nope"}, {"type": "Panel", "fields": {"count": "x"}}]}]})");
    auto a = runtime().Find("/A");
    ASSERT_TRUE(a);
    // Only the Panel is there: the unknown type was skipped without leaving a placeholder behind.
    EXPECT_EQ(a->Components().size(), 1u);
    EXPECT_EQ(a->Get<Panel>()->count, 7);
}

TEST_F(SceneBuilderTest, InstantiateWakesTheCloneInsideTheCallAndResolvesItsOwnPaths) {
    Engine::SceneAsset templ("Item", Engine::ParseJson(R"({"objects": [
      {"name": "Item", "components": [{"type": "Panel", "fields": {"content": {"object": "/Item/Body"}}}]},
      {"name": "Body", "parent": "/Item", "components": [{"type": "Label", "fields": {"text": "b"}}]}
    ]})"));
    auto holder = runtime().CreateObject("Holder");
    auto first = runtime().Instantiate(templ, holder);
    auto second = runtime().Instantiate(templ, holder);
    // No tick has run since the two calls, so the clones must have woken inside Instantiate, each
    // root before its child.
    EXPECT_EQ(Woken(), (std::vector<std::string>{"Item(Clone):panel", "Body:b", "Item(Clone):panel", "Body:b"}));
    EXPECT_EQ(first->Name(), "Item(Clone)");
    EXPECT_EQ(first->Parent(), holder);
    // The template says "/Item/Body", but the clone is called "Item(Clone)" and sits under Holder.
    // Paths are therefore resolved within the new copy and not by searching the scene, which gives
    // each clone its own Body.
    EXPECT_EQ(first->Get<Panel>()->content, first->FindChild("Body"));
    EXPECT_EQ(second->Get<Panel>()->content, second->FindChild("Body"));
    EXPECT_NE(first->Get<Panel>()->content, second->Get<Panel>()->content);
}

}  // namespace
