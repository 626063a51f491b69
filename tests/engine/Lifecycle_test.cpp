// The order in which the runtime calls components, and what survives a scene load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Runtime.h"
#include "support/EngineTest.h"

namespace {

using Engine::Ref;
using Engine::SceneObject;

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Probe : public Engine::Component {
public:
    explicit Probe(std::string label = "p") : label_(std::move(label)) {}
    std::string label_;

protected:
    void OnWake() override { Journal().push_back(label_ + ".wake"); }
    void OnEnable() override { Journal().push_back(label_ + ".enable"); }
    Engine::Routine OnStart() override {
        Journal().push_back(label_ + ".start");
        return {};
    }
    void OnUpdate() override { Journal().push_back(label_ + ".update"); }
    void OnLateUpdate() override { Journal().push_back(label_ + ".late"); }
    void OnDisable() override { Journal().push_back(label_ + ".disable"); }
    void OnDestroy() override { Journal().push_back(label_ + ".destroy"); }
    void OnQuit() override { Journal().push_back(label_ + ".quit"); }
};

class LifecycleTest : public Kovra::Testing::EngineTest {
protected:
    LifecycleTest() { Journal().clear(); }
    std::vector<std::string> Take() { return std::exchange(Journal(), {}); }
};

using Strings = std::vector<std::string>;

TEST_F(LifecycleTest, WakeAndEnableRunInsideAddStartRunsNextFrame) {
    auto object = runtime().CreateObject("A");
    object->Add<Probe>("a");
    EXPECT_EQ(Take(), (Strings{"a.wake", "a.enable"}));
    Tick();
    EXPECT_EQ(Take(), (Strings{"a.start", "a.update", "a.late"}));
    Tick();
    EXPECT_EQ(Take(), (Strings{"a.update", "a.late"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
    auto object = runtime().CreateObject("A");
    object->SetActive(false);
    object->Add<Probe>("a");
    Tick();
    EXPECT_TRUE(Take().empty());
    object->SetActive(true);
    EXPECT_EQ(Take(), (Strings{"a.wake", "a.enable"}));
    object->SetActive(false);
    EXPECT_EQ(Take(), (Strings{"a.disable"}));
    Tick();
    EXPECT_TRUE(Take().empty()) << "no start while inactive";
    object->SetActive(true);
    Tick();
    EXPECT_EQ(Take(), (Strings{"a.enable", "a.start", "a.update", "a.late"}));
}

TEST_F(LifecycleTest, ChildOfInactiveParentFollowsTheParent) {
    auto parent = runtime().CreateObject("P");
    auto child = runtime().CreateObject("C");
    child->SetParent(parent);
    parent->SetActive(false);
    child->Add<Probe>("c");
    EXPECT_TRUE(Take().empty());
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_TRUE(Take().empty()) << "the child's own flag is still off";
    child->SetActive(true);
    EXPECT_EQ(Take(), (Strings{"c.wake", "c.enable"}));
}

TEST_F(LifecycleTest, DisabledComponentWakesButDoesNotStartUntilEnabled) {
    auto object = runtime().CreateObject("A");
    object->SetActive(false);
    auto probe = object->Add<Probe>("a");
    probe->SetEnabled(false);
    object->SetActive(true);
    EXPECT_EQ(Take(), (Strings{"a.wake"}));
    Tick();
    EXPECT_TRUE(Take().empty());
    probe->SetEnabled(true);
    EXPECT_EQ(Take(), (Strings{"a.enable"}));
    Tick();
    EXPECT_EQ(Take(), (Strings{"a.start", "a.update", "a.late"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringAFrameStartsInTheNextFrame) {
    class Spawner : public Engine::Component {
    protected:
        void OnUpdate() override {
            if (!spawned_) {
                spawned_ = true;
                GetSceneObject()->Add<Probe>("late");
            }
        }
        bool spawned_ = false;
    };
    auto object = runtime().CreateObject("A");
    object->Add<Spawner>();
    Tick();
    EXPECT_EQ(Take(), (Strings{"late.wake", "late.enable"}));
    Tick();
    EXPECT_EQ(Take(), (Strings{"late.start", "late.update", "late.late"}));
}

TEST_F(LifecycleTest, DeferredDestroyTakesEffectAtTheEndOfTheFrame) {
    auto object = runtime().CreateObject("A");
    auto probe = object->Add<Probe>("a");
    Tick();
    Take();
    runtime().Destroy(object);
    EXPECT_TRUE(object) << "still alive until the end of the frame";
    Tick();
    EXPECT_EQ(Take(), (Strings{"a.update", "a.late", "a.disable", "a.destroy"}));
    EXPECT_FALSE(object);
    EXPECT_FALSE(probe);
    EXPECT_FALSE(object.IsNone()) << "a destroyed object is not the same as none";
    EXPECT_TRUE(object == nullptr);
    EXPECT_EQ(object->Name(), "A") << "fields stay readable";
    EXPECT_FALSE(runtime().Find("A"));
}

TEST_F(LifecycleTest, DestroyWhileEditingIsImmediate) {
    runtime().App().isPlaying = false;
    auto object = runtime().CreateObject("A");
    object->Add<Probe>("a");
    Take();
    runtime().Destroy(object);
    EXPECT_FALSE(object);
    EXPECT_EQ(Take(), (Strings{"a.disable", "a.destroy"}));
}

TEST_F(LifecycleTest, DestroyRunsChildrenFirstAndNeverCallsAComponentThatDidNotWake) {
    auto parent = runtime().CreateObject("P");
    parent->Add<Probe>("p");
    auto child = runtime().CreateObject("C");
    child->SetParent(parent);
    child->Add<Probe>("c");
    auto sleeper = runtime().CreateObject("S");
    sleeper->SetParent(parent);
    sleeper->SetActive(false);
    sleeper->Add<Probe>("s");
    Take();
    runtime().DestroyNow(parent);
    EXPECT_EQ(Take(), (Strings{"c.disable", "c.destroy", "p.disable", "p.destroy"}));
    EXPECT_FALSE(child);
    EXPECT_FALSE(sleeper);
}

TEST_F(LifecycleTest, DestroyingAComponentInsideItsOwnUpdateIsSafe) {
    class SelfDestroyer : public Engine::Component {
    protected:
        void OnUpdate() override {
            GetSceneObject()->GetRuntime().DestroyNow(GetSceneObject());
            Journal().push_back("after");
        }
    };
    auto object = runtime().CreateObject("A");
    object->Add<SelfDestroyer>();
    object->Add<Probe>("b");
    Tick();
    EXPECT_EQ(Take(), (Strings{"b.wake", "b.enable", "b.start", "b.disable", "b.destroy", "after"}));
    Tick();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, FindByNameSeesOnlyActiveObjectsAndPathsSeeAll) {
    auto first = runtime().CreateObject("Twin");
    auto second = runtime().CreateObject("Twin");
    auto root = runtime().CreateObject("Root");
    auto box = runtime().CreateObject("Box");
    box->SetParent(root);
    box->SetActive(false);
    EXPECT_EQ(runtime().Find("Twin"), first);
    first->SetActive(false);
    EXPECT_EQ(runtime().Find("Twin"), second);
    EXPECT_FALSE(runtime().Find("Box"));
    EXPECT_EQ(runtime().Find("/Root/Box"), box);
    EXPECT_FALSE(runtime().Find("/Box"));
    EXPECT_EQ(box->Path(), "/Root/Box");
    EXPECT_EQ(root->FindChild("Box"), box);
}

TEST_F(LifecycleTest, SingleSceneLoadKeepsExactlyTheKeptRootsAndTheirChildren) {
    auto kept = runtime().CreateObject("Kept");
    kept->Add<Probe>("kept");
    auto keptChild = runtime().CreateObject("KeptChild");
    keptChild->SetParent(kept);
    auto gone = runtime().CreateObject("Gone");
    gone->Add<Probe>("gone");
    auto keptByChild = runtime().CreateObject("ViaChild");
    auto inner = runtime().CreateObject("Inner");
    inner->SetParent(keptByChild);
    runtime().KeepAcrossLoads(kept);
    runtime().KeepAcrossLoads(inner);  // keeps its root
    Take();

    Engine::SceneAsset next("Next", Engine::ParseJson(R"({"objects": [{"name": "Fresh"}]})"));
    runtime().LoadScene(next);
    EXPECT_EQ(Take(), (Strings{"gone.disable", "gone.destroy"}));
    EXPECT_TRUE(kept);
    EXPECT_TRUE(keptChild);
    EXPECT_TRUE(keptByChild);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(runtime().Find("Fresh"));
    EXPECT_EQ(runtime().ActiveSceneName(), "Next");
}

class Base : public Probe {
public:
    Base() : Probe("base") {}
};
class Needy : public Probe {
public:
    using RequiredComponents = Engine::Requires<Base>;
    Needy() : Probe("needy") {}
};

TEST_F(LifecycleTest, RequiredComponentsAreAddedFirst) {
    auto object = runtime().CreateObject("A");
    object->Add<Needy>();
    EXPECT_EQ(Take(), (Strings{"base.wake", "base.enable", "needy.wake", "needy.enable"}));
    EXPECT_TRUE(object->Get<Base>());
}

TEST_F(LifecycleTest, QuitCallsQuitThenSavesThenDestroysEverything) {
    auto object = runtime().CreateObject("A");
    object->Add<Probe>("a");
    Tick();
    Take();
    const int saves = prefs().SaveCount();
    Engine::App::Quit();
    Tick();
    EXPECT_EQ(Take(), (Strings{"a.update", "a.late", "a.quit", "a.disable", "a.destroy"}));
    EXPECT_EQ(prefs().SaveCount(), saves + 1);
    EXPECT_TRUE(runtime().HasQuit());
    Tick();
    EXPECT_TRUE(Take().empty()) << "nothing runs after quit";
}

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    class Thrower : public Engine::Component {
    protected:
        void OnUpdate() override { throw Engine::ArgumentError("bad value"); }
    };
    runtime().CreateObject("A")->Add<Thrower>();
    runtime().CreateObject("B")->Add<Probe>("b");
    Take();
    Tick();
    EXPECT_TRUE(log().Has(Engine::LogLevel::Exception, "Engine::ArgumentError: bad value")) << DumpLog();
    EXPECT_EQ(Take(), (Strings{"b.start", "b.update", "b.late"}));
}

TEST_F(LifecycleTest, MessagesReachTheActiveNamedObjectInTheDueFrame) {
    class Receiver : public Engine::Component {
    protected:
        void OnWake() override {
            RegisterMessage("OnInitSuccess", [](const std::string& text) { Journal().push_back("got:" + text); });
        }
    };
    runtime().CreateObject("SDKManager")->Add<Receiver>();
    runtime().PostMessage("SDKManager", "OnInitSuccess", "ok", runtime().Clock().FrameCount() + 2);
    runtime().PostMessage("Nobody", "OnInitSuccess", "", 0);
    Tick();
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(log().Has(Engine::LogLevel::Warning, "message OnInitSuccess to missing object \"Nobody\" dropped"));
    Tick();
    EXPECT_EQ(Take(), (Strings{"got:ok"}));
}

}  // namespace
