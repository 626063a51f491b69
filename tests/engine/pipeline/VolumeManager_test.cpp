/*
 * Checks how volumes are blended into a stack: which ones take part, in what order and with what
 * weight. The same Probe component sits in each volume's profile and in the stack. AddVolume
 * creates a volume, a test overrides values in its shared profile, and Blend updates the stack and
 * returns the stack's own Probe with the result. The last test lets rendered cameras do the
 * blending instead.
 */
#include "engine/pipeline/VolumeManager.h"

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/pipeline/Volume.h"
#include "support/RenderTest.h"

namespace {

using namespace Engine;

// A component with one parameter of each blending kind.
class Probe : public VolumeComponent {
public:
    // Starts at 0 and is held between 0 and 5; floor below starts at 1 and has only the lower
    // bound 0. A stack shows the starting values where no volume overrides them.
    ClampedFloatParameter density{0, 0, 5};
    MinFloatParameter floor{1, 0};
    ColorParameter tint{Color(0, 0, 0, 1)};
    BoolParameter flag{false};
    TextureParameter noise{Ref<Texture>()};
    // Registration hands the parameters to the base class, through which code that knows only
    // VolumeComponent can reach them.
    Probe() { Register(density, floor, tint, flag, noise); }
    void OnEnable() override { ++enables; }
    // Counted per instance, so a newly made component starts from 0 again.
    int enables = 0;
};

class VolumeManagerTest : public Kovra::Testing::RenderTest {
protected:
    VolumeManagerTest() { VolumeManager::RegisterComponentType<Probe>("Test/Probe"); }
    VolumeManager& volumes() { return VolumeManager::Instance(); }
    Ref<Volume> AddVolume(const std::string& name, float weight, float priority, int32_t layer = 0) {
        auto object = runtime().CreateObject(name);
        object->SetLayer(layer);
        auto v = object->Add<Volume>();
        v->weight = weight;
        v->priority = priority;
        // Each volume gets a profile of its own, so overriding a value in one does not touch the
        // others.
        v->sharedProfile = VolumeProfile::Create(name);
        v->sharedProfile->Add<Probe>();
        return v;
    }
    // The default mask of -1 has every bit set and so matches all layers.
    Probe& Blend(VolumeStack& stack, int32_t mask = -1) {
        volumes().Update(stack, nullptr, mask);
        return *stack.GetComponent<Probe>();
    }
};

TEST_F(VolumeManagerTest, MenuNamesAreKeptAndOnlyTheSystemMakesComponents) {
    EXPECT_EQ(VolumeManager::MenuName<Probe>(), "Test/Probe");
    // A repeated registration is ignored and the first name stays, so the fixture can register the
    // type again for each test.
    VolumeManager::RegisterComponentType<Probe>("Ignored");
    EXPECT_EQ(VolumeManager::MenuName<Probe>(), "Test/Probe");
    auto profile = VolumeProfile::Create();
    profile->Add<Probe>();
    // A profile holds at most one component of a type, so the second Add throws.
    EXPECT_THROW(profile->Add<Probe>(), InvalidOperationError);
}

TEST_F(VolumeManagerTest, OnlyOverriddenParametersBlendAndTheyMarkTheStackOverridden) {
    auto v = AddVolume("V", 1, 0);
    auto& p = *v->sharedProfile->TryGet<Probe>();
    p.density.SetValue(3);  // not overridden
    p.tint.Override(Color(1, 1, 1, 1));
    auto stack = volumes().CreateStack();
    auto& out = Blend(*stack);
    // The 3 set without an override is ignored, so the stack keeps its own starting value.
    EXPECT_EQ(out.density.Value(), 0.0f);
    EXPECT_FALSE(out.density.overrideState);
    EXPECT_EQ(out.tint.Value(), Color(1, 1, 1, 1));
    EXPECT_TRUE(out.tint.overrideState);
}

TEST_F(VolumeManagerTest, BoundedParametersClampWhatTheyAreGiven) {
    auto v = AddVolume("V", 1, 0);
    auto& p = *v->sharedProfile->TryGet<Probe>();
    p.density.Override(5.5f);
    p.floor.Override(-1.0f);
    // The limits apply when the value is stored: 5.5 becomes 5 and -1 becomes 0 before any
    // blending.
    EXPECT_EQ(p.density.Value(), 5.0f);
    EXPECT_EQ(p.floor.Value(), 0.0f);
    auto stack = volumes().CreateStack();
    EXPECT_EQ(Blend(*stack).density.Value(), 5.0f);
}

TEST_F(VolumeManagerTest, WeightsBlendLinearlyAndSwitchesFlipAboveZero) {
    auto v = AddVolume("V", 0.25f, 0);
    auto& p = *v->sharedProfile->TryGet<Probe>();
    p.density.Override(4);
    p.flag.Override(true);
    auto stack = volumes().CreateStack();
    auto& out = Blend(*stack);
    // Blending goes from the stack's 0 towards 4 by a quarter: 0 + (4 - 0) x 0.25 = 1. A bool has
    // no value in between, so it takes the volume's value at this weight too.
    EXPECT_FLOAT_EQ(out.density.Value(), 1.0f);
    EXPECT_TRUE(out.flag.Value());
    v->weight = 0;
    // Each update starts the stack afresh, so the override left by the earlier blend is gone as
    // well.
    EXPECT_FALSE(Blend(*stack).flag.overrideState) << "a weight of 0 takes no part";
}

TEST_F(VolumeManagerTest, HigherPriorityIsAppliedLaterAndEqualPrioritiesInEnablingOrder) {
    auto low = AddVolume("Low", 1, 5);
    auto high = AddVolume("High", 1, 10);
    auto tie = AddVolume("Tie", 1, 5);
    low->sharedProfile->TryGet<Probe>()->density.Override(1);
    high->sharedProfile->TryGet<Probe>()->density.Override(3);
    tie->sharedProfile->TryGet<Probe>()->density.Override(2);
    auto stack = volumes().CreateStack();
    // Low, Tie and High are applied in that order, and at weight 1 each replaces the value before
    // it: 1, then 2, then 3. Without High, Tie's 2 is the last.
    EXPECT_EQ(Blend(*stack).density.Value(), 3.0f);
    high->SetEnabled(false);
    EXPECT_EQ(Blend(*stack).density.Value(), 2.0f);
}

TEST_F(VolumeManagerTest, VolumesOutsideTheMaskInactiveComponentsAndLocalVolumesAreSkipped) {
    auto onLayer4 = AddVolume("L4", 1, 0, 4);
    onLayer4->sharedProfile->TryGet<Probe>()->density.Override(2);
    auto stack = volumes().CreateStack();
    // Layers are matched by bit: 1 << 4 covers layer 4, while 1 << 3 covers only layer 3.
    EXPECT_EQ(Blend(*stack, 1 << 4).density.Value(), 2.0f);
    EXPECT_EQ(Blend(*stack, 1 << 3).density.Value(), 0.0f);
    onLayer4->sharedProfile->TryGet<Probe>()->active = false;
    EXPECT_EQ(Blend(*stack, -1).density.Value(), 0.0f);
    // Restored first, so the final 0 can only come from the volume no longer being global.
    onLayer4->sharedProfile->TryGet<Probe>()->active = true;
    onLayer4->isGlobal = false;
    EXPECT_EQ(Blend(*stack, -1).density.Value(), 0.0f);
}

TEST_F(VolumeManagerTest, StacksRunTheEnableHookForEachComponentTheyMakeAndRecreateRunsItAgain) {
    auto stack = volumes().CreateStack();
    auto* first = stack->GetComponent<Probe>();
    EXPECT_EQ(first->enables, 1);
    EXPECT_EQ(stack->GetComponent<Probe>(), first);
    stack->Recreate();
    // A count of 1 rather than 2 shows a new component and not a second call on the old one. The
    // pointer taken earlier must not be used after Recreate.
    EXPECT_EQ(stack->GetComponent<Probe>()->enables, 1);
}

TEST_F(VolumeManagerTest, EachCameraIsBlendedIntoItsOwnStackBeforeItRenders) {
    auto v = AddVolume("Everywhere", 1, 0);
    v->sharedProfile->TryGet<Probe>()->density.Override(2);
    auto a = MakeCamera("A");
    auto b = MakeCamera("B");
    // B gets its own stack and a mask of 0, which matches no layer, so its density stays 0. A has
    // no stack set and is blended into the default one, where the volume's 2 arrives.
    b.data->volumeStack = volumes().CreateStack();
    b.data->volumeLayerMask = 0;
    Tick();
    EXPECT_EQ(volumes().DefaultStack().GetComponent<Probe>()->density.Value(), 2.0f);
    EXPECT_EQ(b.data->volumeStack->GetComponent<Probe>()->density.Value(), 0.0f);
    EXPECT_EQ(&volumes().Stack(), b.data->volumeStack.get()) << "the last camera's stack stays current";
}

}  // namespace
