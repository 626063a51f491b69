#include "engine/ui/RectangularMask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ClipperRegistry.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace {

using namespace Engine;
using namespace Engine::UI;

// Records what its mask tells it and registers like a clippable should.
class Recorder : public UIBehaviour, public IClippable {
public:
    std::vector<std::string> calls;
    Rect lastRect;
    bool lastValid = false;
    Ref<RectangularMask> mask;

    Ref<SceneObject> GetSceneObject() override { return Component::GetSceneObject(); }
    void RecalculateClipping() override {
        calls.push_back("recalculate");
        auto found = IsActive() ? RectangularMask::GetRectMaskForClippable(*this) : Ref<RectangularMask>();
        if (mask && mask != found) mask->RemoveClippable(this);
        if (found) found->AddClippable(this);
        mask = found;
    }
    Ref<RectTransform> GetRectTransform() override { return Owner().Get<RectTransform>(); }
    void Cull(const Rect&, bool) override { calls.push_back("cull"); }
    void SetClipRect(const Rect& value, bool validRect) override {
        calls.push_back("rect");
        lastRect = value;
        lastValid = validRect;
    }
    void SetClipSoftness(Vector2) override { calls.push_back("softness"); }

protected:
    void OnEnable() override {
        UIBehaviour::OnEnable();
        RecalculateClipping();
    }
    void OnDisable() override {
        UIBehaviour::OnDisable();
        RecalculateClipping();
    }
};

class RectangularMaskTest : public Kovra::Testing::EngineTest {
protected:
    RectangularMaskTest() {
        canvasObject = runtime().CreateObject("Canvas");
        canvasObject->GetTransform().SetPosition({3, 4, 5});
        canvasObject->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
        canvasObject->Add<Canvas>();
        maskObject = Child("Mask", canvasObject);
        maskObject->GetTransform().SetLocalPosition({10, 20, 0});
        maskObject->Add<RectTransform>()->SetSizeDelta({40, 30});
        mask = maskObject->Add<RectangularMask>();
    }
    Ref<SceneObject> Child(const std::string& name, const Ref<SceneObject>& parent) {
        auto o = runtime().CreateObject(name);
        o->SetParent(parent);
        return o;
    }

    Ref<SceneObject> canvasObject;
    Ref<SceneObject> maskObject;
    Ref<RectangularMask> mask;
};

TEST_F(RectangularMaskTest, TheRectangleIsGivenInTheCanvasSpaceWhateverTheMaskTransform) {
    Rect r;
    ASSERT_TRUE(mask->TryGetCanvasRect(r));
    EXPECT_EQ(r, Rect(-10, 5, 40, 30));
    maskObject->Get<RectTransform>()->SetPivot({0, 1});
    maskObject->GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    maskObject->GetTransform().SetLocalScale({2, 1, 1});
    ASSERT_TRUE(mask->TryGetCanvasRect(r));
    // Local x (0..80 after scaling) turns to canvas +y; local y (-30..0) to canvas +x.
    EXPECT_NEAR(r.XMin(), 10, 1e-4f);
    EXPECT_NEAR(r.XMax(), 40, 1e-4f);
    EXPECT_NEAR(r.YMin(), 20, 1e-4f);
    EXPECT_NEAR(r.YMax(), 100, 1e-4f);
    auto loose = runtime().CreateObject("Loose");
    loose->Add<RectTransform>();
    EXPECT_FALSE(loose->Add<RectangularMask>()->TryGetCanvasRect(r)) << "no canvas";
}

TEST_F(RectangularMaskTest, EveryFrameItsClippablesAreCulledSoftenedAndGivenTheRectangle) {
    auto item = Child("Item", maskObject)->Add<Recorder>();
    EXPECT_EQ(mask->Clippables(), (std::vector<IClippable*>{item.Get()}));
    item->calls.clear();
    Tick();
    EXPECT_EQ(item->calls, (std::vector<std::string>{"cull", "softness", "rect"}));
    EXPECT_TRUE(item->lastValid);
    EXPECT_EQ(item->lastRect, Rect(-10, 5, 40, 30));
    maskObject->Get<RectTransform>()->SetSizeDelta({0, 30});
    Tick();
    EXPECT_FALSE(item->lastValid) << "an empty rectangle";
}

TEST_F(RectangularMaskTest, TheMaskOnTheClippablesOwnObjectAndInactiveMasksAreSkipped) {
    auto inner = Child("Inner", maskObject);
    inner->Add<RectTransform>();
    auto innerMask = inner->Add<RectangularMask>();
    auto item = inner->Add<Recorder>();
    EXPECT_EQ(RectangularMask::GetRectMaskForClippable(*item), mask);
    auto below = Child("Below", inner)->Add<Recorder>();
    EXPECT_EQ(RectangularMask::GetRectMaskForClippable(*below), innerMask);
    innerMask->SetEnabled(false);
    EXPECT_EQ(RectangularMask::GetRectMaskForClippable(*below), mask);
    EXPECT_EQ(below->mask, mask) << "told to recalculate";
    innerMask->SetEnabled(true);
    EXPECT_EQ(below->mask, innerMask) << "told again when enabled";
}

TEST_F(RectangularMaskTest, OnlyEnabledMasksClipEachFrame) {
    auto item = Child("Item", maskObject)->Add<Recorder>();
    auto& registry = ClipperRegistry::Of(runtime());
    EXPECT_EQ(registry.Masks(), (std::vector<RectangularMask*>{mask.Get()}));
    mask->SetEnabled(false);
    EXPECT_TRUE(registry.Masks().empty());
    EXPECT_TRUE(mask->Clippables().empty());
    item->calls.clear();
    Tick();
    EXPECT_TRUE(item->calls.empty());
    runtime().DestroyNow(maskObject);
    Tick();
}

}  // namespace
