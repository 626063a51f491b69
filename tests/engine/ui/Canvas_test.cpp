/*
 * Builds small object trees to check how a canvas finds its root, which camera it renders through,
 * and whom it tells when it is switched on or off. Lookups walk up the parents and skip disabled
 * canvases, while change notices travel down to behaviours on active objects. The last test covers
 * the active state that such behaviours see during their own disable.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "support/EngineTest.h"

namespace {

using namespace Engine;
using namespace Engine::UI;

class Listener : public UIBehaviour {
public:
    std::vector<std::string>* calls = nullptr;

protected:
    void OnCanvasHierarchyChanged() override {
        // The list is attached after Add returns, so a notice that arrives before then is ignored
        // instead of going through a null pointer.
        if (calls) calls->push_back(Owner().Name());
    }
};

class CanvasTest : public Kovra::Testing::EngineTest {
protected:
    Ref<Canvas> AddCanvas(const std::string& name, const Ref<SceneObject>& parent = {}) {
        auto object = runtime().CreateObject(name);
        if (parent) object->SetParent(parent);
        return object->Add<Canvas>();
    }
};

TEST_F(CanvasTest, TheRootIsTheTopmostActiveCanvasAbove) {
    auto top = AddCanvas("Top");
    auto middle = AddCanvas("Middle", top->GetSceneObject());
    // Has no canvas of its own, so the search from the inner canvas must pass over it and carry on
    // upwards.
    auto plain = runtime().CreateObject("Plain");
    plain->SetParent(middle->GetSceneObject());
    auto inner = AddCanvas("Inner", plain);
    EXPECT_EQ(inner->RootCanvas(), top);
    EXPECT_TRUE(top->IsRootCanvas());
    EXPECT_FALSE(inner->IsRootCanvas());
    top->SetEnabled(false);
    EXPECT_EQ(inner->RootCanvas(), middle) << "a disabled canvas is not a root";
    EXPECT_EQ(Canvas::FindNearest(*plain), middle);
    middle->SetEnabled(false);
    // With both canvases above disabled, the inner one becomes its own root.
    EXPECT_EQ(inner->RootCanvas(), inner);
    EXPECT_EQ(Canvas::FindNearest(*plain), Ref<Canvas>());
    EXPECT_EQ(Canvas::FindNearest(*inner->GetSceneObject()), inner) << "its own object first";
}

TEST_F(CanvasTest, OnlyCameraModesRenderThroughTheirCamera) {
    auto canvas = AddCanvas("C");
    auto camera = runtime().CreateObject("Cam")->Add<Camera>();
    canvas->worldCamera = camera;
    EXPECT_FALSE(canvas->RenderCamera()) << "overlay";
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    EXPECT_EQ(canvas->RenderCamera(), camera);
    canvas->renderMode = RenderMode::WorldSpace;
    EXPECT_EQ(canvas->RenderCamera(), camera);
}

TEST_F(CanvasTest, EnablingOrDisablingTellsTheBehavioursBelowOnActiveObjects) {
    std::vector<std::string> calls;
    auto canvas = AddCanvas("C");
    auto a = runtime().CreateObject("A");
    a->SetParent(canvas->GetSceneObject());
    a->Add<Listener>()->calls = &calls;
    auto b = runtime().CreateObject("B");
    // B sits two levels below the canvas, so the notice must reach deeper than direct children. A,
    // the parent, is told first.
    b->SetParent(a);
    b->Add<Listener>()->calls = &calls;
    auto hidden = runtime().CreateObject("Hidden");
    hidden->SetParent(canvas->GetSceneObject());
    hidden->Add<Listener>()->calls = &calls;
    hidden->SetActive(false);
    canvas->SetEnabled(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
    canvas->SetEnabled(true);
    // Two more notices from A and B make four. The listener on the inactive object adds none
    // either time.
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(CanvasTest, ABehaviourIsInactiveInsideItsOwnDisable) {
    struct Probe : UIBehaviour {
        // Starts as true so that the test also fails if OnDisable is never called.
        bool activeInDisable = true;
        void OnDisable() override {
            // The base handler runs first, and IsActive() must already be false by the time it
            // returns.
            UIBehaviour::OnDisable();
            activeInDisable = IsActive();
        }
    };
    auto object = runtime().CreateObject("P");
    auto probe = object->Add<Probe>();
    EXPECT_TRUE(probe->IsActive());
    runtime().DestroyNow(object);
    EXPECT_FALSE(probe->activeInDisable) << "also when destroyed";
}

}  // namespace
