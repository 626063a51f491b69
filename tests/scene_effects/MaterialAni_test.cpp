/*
 * Exercises MaterialAni from both ends: how it works out a value over time and where that value
 * lands. Each test adds an animator to an object that is held inactive while its fields are
 * filled, then lets it wake, advances the clock with ticks and reads the result back. Three
 * targets are covered: the property block of one renderer slot, a material handed in from outside,
 * and the material of a UI graphic. Much of the checking concerns ownership, since a clone made by
 * the animator must go with it while a material it was given must survive. Time is stepped by hand
 * and the random source is fixed, so the expected numbers can be exact.
 */
#include "scene_effects/MaterialAni.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Errors.h"
#include "engine/GeneralRandom.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/render/Shader.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "render/MaterialPropertyBlockCache.h"
#include "scene_effects/BaseProperty.h"
#include "support/RenderTest.h"
#include "support/SceneJson.h"

namespace {

using namespace Engine;
using Kovra::Testing::InstantiateJson;
using Package::RenderExtension::MaterialPropertyBlockCache;
using namespace Package::SceneEffect;
using Loop = BreathVal::LoopEnum;

// Hands its graphic a stencil material of its own, as masking does.
class StencilModifier : public Component, public UI::IMaterialModifier {
public:
    Ref<Engine::Material> stencil;
    // Ignores the material passed in, so when a test sees the stencil come back, the writer must
    // have asked for the modified material and not kept its clone.
    Ref<Engine::Material> GetModifiedMaterial(const Ref<Engine::Material>&) override { return stencil; }
};

// Returns the same number on every draw, which turns the random phase of a looping breath into a
// value a test can predict.
class CountedRandom : public RandomSource {
public:
    explicit CountedRandom(uint64_t value) : value_(value) {}
    uint64_t Next64() override { return value_; }

private:
    uint64_t value_;
};

// Shared setup for all the animator tests. The image tests derive from it, so its random factory
// and its helper for adding animators serve them too.
class MaterialAniTest : public Kovra::Testing::RenderTest {
protected:
    MaterialAniTest() {
        shader = MakeShader("Fx", {"PipelineForward"});
        // The factory reads randomDraw when a generator is made, so a test has to set randomDraw
        // before it adds the animator. Counting the calls lets tests prove that a path asks for no
        // randomness at all.
        runtime().Service<GeneralRandom>().SetFactory([this] {
            ++generatorsMade;
            return std::make_unique<CountedRandom>(randomDraw);
        });
    }

    // An animator added to `object` (made inactive meanwhile, so fields are set before it wakes).
    Ref<MaterialAni> AddAnimator(const Ref<SceneObject>& object, RenderEnum source, const std::string& property,
                                 PropertyEnum kind, AniEnum mode = AniEnum::KFrame, int32_t index = 0) {
        // The earlier state is restored at the end rather than forced to active, so an object that
        // was inactive stays so. Switching the object off and on also disables and enables
        // animators already on it, which matters when several share one object.
        const bool active = object->ActiveSelf();
        object->SetActive(false);
        auto ani = object->Add<MaterialAni>();
        ani->renderType = source;
        ani->property = property;
        ani->propertyEnum = kind;
        ani->aniType = mode;
        ani->index = index;
        // Runs after the common fields are filled and before waking, so a test can add to or
        // override them.
        setup(*ani);
        // The hook serves one animator only. Without this reset, the next animator in the same
        // test would inherit settings meant for the previous one.
        setup = [](MaterialAni&) {};
        object->SetActive(active);
        return ani;
    }
    // Three separate materials on three sub-meshes, so a test can tell from the material alone
    // which slot an animator chose.
    Ref<MeshRenderer> Renderer3() {
        slots = {Material::Create(shader), Material::Create(shader), Material::Create(shader)};
        return MakeRenderer("Mesh", 0, slots, 3);
    }
    // Reads the block of one slot into a fresh copy. A slot that was never written gives an empty
    // block.
    static MaterialPropertyBlock Slot(const Renderer& r, int32_t slot) {
        MaterialPropertyBlock b;
        r.GetPropertyBlock(b, slot);
        return b;
    }
    // Looks at slot 0, the slot AddAnimator picks when no index is given.
    float Written(const Renderer& r) { return Slot(r, 0).GetFloat(ShaderIds::Get("_Glow")); }

    Ref<Shader> shader;
    std::vector<Ref<Engine::Material>> slots;
    // Extra settings for the next animator added; AddAnimator puts the empty function back after
    // using it.
    std::function<void(MaterialAni&)> setup = [](MaterialAni&) {};
    uint64_t randomDraw = 0;
    int generatorsMade = 0;
};

// Once stops at 1 but lets negatives through. LineLoop is the remainder by 1. CircleLoop is the
// distance of the remainder by 2 from 1, so it runs from 1 down to 0 and back: 2.5 leaves 0.5, and
// |0.5 - 1| = 0.5. As the remainder keeps the sign of the argument, -0.5 gives |-0.5 - 1| = 1.5,
// beyond the usual range. An undefined loop value yields 0 instead of throwing.
TEST_F(MaterialAniTest, LoopValuesUseTheRemainderWithTheSignOfTheArgument) {
    const float xs[] = {-0.5f, 0, 0.25f, 1, 1.5f, 2, 2.5f};
    const struct {
        Loop loop;
        float expected[7];
    } cases[] = {
        {Loop::Once, {-0.5f, 0, 0.25f, 1, 1, 1, 1}},
        {Loop::CircleLoop, {1.5f, 1, 0.75f, 0, 0.5f, 1, 0.5f}},
        {Loop::LineLoop, {-0.5f, 0, 0.25f, 0, 0.5f, 0, 0.5f}},
        {static_cast<Loop>(7), {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        for (int i = 0; i < 7; ++i)
            EXPECT_FLOAT_EQ(MaterialAni::CalcLoopVal(c.loop, xs[i]), c.expected[i])
                << "loop " << static_cast<int>(c.loop) << " at " << xs[i];
}

// Three things meet here: the delay, during which the base value is written, the random offset,
// and the loop. The clock is moved to 3 s first so that a start time taken as 0 by mistake would
// show.
TEST_F(MaterialAniTest, ALoopingBreathStartsAtARandomPhaseAfterItsDelay) {
    RunFrames(12, 0.25);  // now = 3 s
    // Has to be set before the animator wakes, because the phase is drawn at that moment. A draw
    // of 250 becomes an offset of 2.5 s.
    randomDraw = 250;     // 2.5 s
    auto r = Renderer3();
    setup = [](MaterialAni& a) {
        a.baseVal.v = 2;
        a.breathVal.endVal.v = 4;
        a.breathVal.speed = 0.5f;
        a.breathVal.delayTime = 1;
        a.breathVal.loop = Loop::LineLoop;
    };
    auto ani = AddAnimator(r->GetSceneObject(), RenderEnum::Render, "_Glow", PropertyEnum::Float, AniEnum::Breath);
    EXPECT_EQ(generatorsMade, 1);
    EXPECT_FLOAT_EQ(ani->InitTime(), 3);
    EXPECT_FLOAT_EQ(ani->RandomTime(), 5.5f) << "start time plus the offset";
    for (int frame = 1; frame <= 12; ++frame) {
        Tick(0.25);
        const float now = 3 + 0.25f * static_cast<float>(frame);
        // Before the delay ends the base value; then speed x (now + offset) through the loop.
        const float expected = now < 4 ? 2 : 2 + 2 * std::fmod(0.5f * (now + 2.5f), 1.0f);
        EXPECT_NEAR(Written(*r), expected, 1e-5f) << "now " << now;
    }
    // Start time and phase belong to waking, not to enabling, so a disabled animator resumes in
    // step with the clock and draws no second random number.
    ani->SetEnabled(false);
    ani->SetEnabled(true);
    EXPECT_FLOAT_EQ(ani->InitTime(), 3) << "enabling again does not restart it";
    EXPECT_EQ(generatorsMade, 1);
}

// A breath that runs once has to begin at its base value, so it gets no phase and never asks for a
// generator.
TEST_F(MaterialAniTest, AOnceBreathRunsFromItsStartWithoutARandomPhase) {
    RunFrames(4, 0.5);  // now = 2 s
    auto r = Renderer3();
    setup = [](MaterialAni& a) {
        a.baseVal.v = 1;
        a.breathVal.endVal.v = 3;
        a.breathVal.speed = 0.25f;
        a.breathVal.loop = Loop::Once;
    };
    auto ani = AddAnimator(r->GetSceneObject(), RenderEnum::Render, "_Glow", PropertyEnum::Float, AniEnum::Breath);
    EXPECT_EQ(generatorsMade, 0);
    EXPECT_EQ(ani->RandomTime(), 0);
    // Each tick adds 0.25 x 0.5 s = 0.125 of the way, which over the span from 1 to 3 is 0.25. The
    // end is reached on the eighth tick, and the last two entries show that it is held.
    const float expected[] = {1.25f, 1.5f, 1.75f, 2, 2.25f, 2.5f, 2.75f, 3, 3, 3};
    for (float e : expected) {
        Tick(0.5);
        EXPECT_NEAR(Written(*r), e, 1e-5f);
    }
}

// The clamp applies to the output of the curve, not to the time fed into it. At t = 0.25 the curve
// gives -0.25, which counts as 0 and writes 10; at 0.5 it gives 0.5 and writes 15; at 0.75 it
// gives 1.25, which counts as 1 and writes 20.
TEST_F(MaterialAniTest, TheBlendIsClampedWhereTheCurveLeavesZeroToOne) {
    auto r = Renderer3();
    setup = [](MaterialAni& a) {
        a.baseVal.v = 10;
        a.breathVal.endVal.v = 20;
        a.breathVal.loop = Loop::Once;
        a.breathVal.speed = 1;
        a.breathVal.curve = AnimationCurve::Linear(0, -1, 1, 2);  // -1 + 3t
    };
    AddAnimator(r->GetSceneObject(), RenderEnum::Render, "_Glow", PropertyEnum::Float, AniEnum::Breath);
    const struct {
        double dt;
        float value;
    } steps[] = {{0.25, 10}, {0.25, 15}, {0.25, 20}, {0.25, 20}};
    for (const auto& s : steps) {
        Tick(s.dt);
        EXPECT_NEAR(Written(*r), s.value, 1e-4f);
    }
}

// A negative delay means waiting for StartBreath rather than starting early. Until that call the
// base value is still written each frame, and the negative InitTime marks the waiting state.
TEST_F(MaterialAniTest, ANegativeDelayWritesTheBaseUntilTheBreathIsStarted) {
    RunFrames(2, 0.5);
    auto r = Renderer3();
    setup = [](MaterialAni& a) {
        a.baseVal.v = 1;
        a.breathVal.endVal.v = 2;
        a.breathVal.delayTime = -1;
        a.breathVal.loop = Loop::CircleLoop;
    };
    auto ani = AddAnimator(r->GetSceneObject(), RenderEnum::Render, "_Glow", PropertyEnum::Float, AniEnum::Breath);
    EXPECT_LT(ani->InitTime(), 0);
    RunFrames(3, 0.5);
    EXPECT_FLOAT_EQ(Written(*r), 1);
    // Starting by hand uses no random phase even for a looping breath, so the motion begins at a
    // known point: CircleLoop at zero elapsed time is |0 - 1| = 1, the end value, and from there
    // it moves towards the base.
    ani->StartBreath();  // at 2.5 s
    EXPECT_EQ(ani->RandomTime(), 0);
    Tick(0.5);
    // CircleLoop at speed 1 x 0.5 s: |0.5 - 1| = 0.5 of the way.
    EXPECT_NEAR(Written(*r), 1.5f, 1e-5f);
    Tick(0.5);
    EXPECT_NEAR(Written(*r), 1, 1e-5f);
    EXPECT_EQ(generatorsMade, 0);
}

// The base value is read and written on every tick, with no comparison against the last one. A
// field changed from outside therefore shows on the next tick, and another writer's value for the
// same property does not last beyond it.
TEST_F(MaterialAniTest, KeyFrameModeWritesTheBaseValueEveryFrame) {
    auto r = Renderer3();
    auto ani = AddAnimator(r->GetSceneObject(), RenderEnum::Render, "_Glow", PropertyEnum::Float);
    ani->baseVal.v = 0.5f;
    Tick();
    EXPECT_FLOAT_EQ(Written(*r), 0.5f);
    MaterialPropertyBlock overwritten;
    overwritten.SetFloat("_Glow", 9);
    r->SetPropertyBlock(overwritten, 0);
    Tick();
    EXPECT_FLOAT_EQ(Written(*r), 0.5f) << "written again, changed or not";
    ani->baseVal.v = 0.75f;
    Tick();
    EXPECT_FLOAT_EQ(Written(*r), 0.75f);
}

// Block writes must merge. The animator changes its own property in its own slot and leaves other
// properties, other slots and the shared materials as they were.
TEST_F(MaterialAniTest, TheRendererWriterWritesItsSlotBlockAndKeepsWhatOthersSetThere) {
    auto r = Renderer3();
    MaterialPropertyBlock others;
    others.SetFloat("_Other", 3);
    r->SetPropertyBlock(others, 1);
    setup = [](MaterialAni& a) { a.baseVal.vec = Vector4(2, 3, 0.5f, 0.25f); };
    auto ani =
        AddAnimator(r->GetSceneObject(), RenderEnum::Render, "_MainTex", PropertyEnum::TexOffset, AniEnum::KFrame, 1);
    EXPECT_EQ(ani->Material(), slots[1]);
    Tick();
    const auto slot = Slot(*r, 1);
    // A texture offset goes into the block as one vector under the texture's name with _ST added,
    // scale in x and y and offset in z and w. The material's own texture scale stays at 1, 1.
    EXPECT_EQ(slot.GetVector(ShaderIds::Get("_MainTex_ST")), (Vector4{2, 3, 0.5f, 0.25f}));
    EXPECT_FLOAT_EQ(slot.GetFloat(ShaderIds::Get("_Other")), 3);
    EXPECT_TRUE(Slot(*r, 0).IsEmpty());
    EXPECT_EQ(r->SharedMaterials(), slots) << "no instances";
    EXPECT_EQ(slots[1]->GetTextureScale("_MainTex"), (Vector2{1, 1}));
    ASSERT_TRUE(r->GetSceneObject()->Get<MaterialPropertyBlockCache>()) << "the cache is added";

    const struct {
        PropertyEnum kind;
        const char* name;
    } kinds[] = {{PropertyEnum::Float, "_F"}, {PropertyEnum::Vector, "_V"}, {PropertyEnum::Color, "_C"}};
    // Three animators share slot 2, each with a different property. If one replaced the block
    // instead of adding to it, only the last value would be left.
    for (const auto& k : kinds) {
        setup = [](MaterialAni& a) { a.baseVal = {0.5f, Vector4(1, 2, 3, 4), Color(0.1f, 0.2f, 0.3f, 0.4f)}; };
        AddAnimator(r->GetSceneObject(), RenderEnum::Render, k.name, k.kind, AniEnum::KFrame, 2);
    }
    Tick();
    const auto two = Slot(*r, 2);
    EXPECT_FLOAT_EQ(two.GetFloat(ShaderIds::Get("_F")), 0.5f);
    EXPECT_EQ(two.GetVector(ShaderIds::Get("_V")), (Vector4{1, 2, 3, 4}));
    EXPECT_EQ(two.GetColor(ShaderIds::Get("_C")), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_FALSE(two.Values().Get<Vector4>(ShaderIds::Get("_C"))) << "a colour stays a colour";
}

// A missing renderer and a slot index past the end (5 with three slots) are both tolerated: no
// material, no block, no cache on the bare object, and nothing in the log.
TEST_F(MaterialAniTest, RendererWritersWithoutRendererOrSlotStayIdle) {
    auto bare = runtime().CreateObject("Bare");
    auto ani = AddAnimator(bare, RenderEnum::Render, "_Glow", PropertyEnum::Float);
    EXPECT_FALSE(ani->Material());
    EXPECT_FALSE(bare->Get<MaterialPropertyBlockCache>());
    auto r = Renderer3();
    auto outside =
        AddAnimator(r->GetSceneObject(), RenderEnum::Render, "_Glow", PropertyEnum::Float, AniEnum::KFrame, 5);
    EXPECT_FALSE(outside->Material());
    RunFrames(2);
    EXPECT_FALSE(r->HasPropertyBlock());
    EXPECT_TRUE(log().Lines().empty()) << DumpLog();
}

// An outside animator wakes with nothing to write to and must get through ticks in that state. The
// index picks from the handed list, so index 1 means the second material.
TEST_F(MaterialAniTest, TheOutsideWriterWritesTheHandedMaterialOnceItIsGiven) {
    auto object = runtime().CreateObject("Fx");
    setup = [](MaterialAni& a) { a.baseVal.vec = Vector4(2, 3, 0.5f, 0.25f); };
    auto ani = AddAnimator(object, RenderEnum::OutSide, "_MainTex", PropertyEnum::TexOffset, AniEnum::KFrame, 1);
    EXPECT_FALSE(ani->Material());
    Tick();
    const std::vector<Ref<Engine::Material>> mats = {Material::Create(shader), Material::Create(shader)};
    // Waking has already made a writer, even though it has no material, and an unforced Init keeps
    // whatever writer is there. Callers who hand materials over after waking need the forced form.
    ani->Init(mats, false);
    EXPECT_FALSE(ani->Material()) << "a writer exists; only a forced Init replaces it";
    ani->Init(mats, true);
    EXPECT_EQ(ani->Material(), mats[1]);
    Tick();
    EXPECT_EQ(mats[1]->GetTextureScale("_MainTex"), (Vector2{2, 3}));
    EXPECT_EQ(mats[1]->GetTextureOffset("_MainTex"), (Vector2{0.5f, 0.25f}));
    EXPECT_FALSE(mats[1]->HasProperty("_MainTex_ST")) << "a material writer sets the texture's own scale and offset";
    runtime().DestroyNow(object);
    EXPECT_TRUE(mats[1]) << "the handed material is not ours";
}

// Adds a UI image and a base material whose name lacks the (Clone) ending. That ending decides
// whether the animator writes the base material itself or makes a copy.
class MaterialAniImageTest : public MaterialAniTest {
protected:
    MaterialAniImageTest() {
        object = runtime().CreateObject("Icon");
        image = object->Add<UI::Image>();
        base = Material::Create(shader);
        base->SetName("Glow");
    }
    Ref<MaterialAni> AddImageAnimator() {
        setup = [this](MaterialAni& a) {
            a.baseMat = base;
            a.baseVal.v = 0.5f;
        };
        return AddAnimator(object, RenderEnum::Image, "_Glow", PropertyEnum::Float);
    }

    Ref<SceneObject> object;
    Ref<UI::Image> image;
    Ref<Engine::Material> base;
};

// A base material already named as a clone is used as it is: it is not copied, not assigned to the
// graphic and not destroyed with the animator.
TEST_F(MaterialAniImageTest, AClonedMaterialIsWrittenDirectlyAndOutlivesTheAnimator) {
    base->SetName("Glow(Clone)");
    auto ani = AddImageAnimator();
    EXPECT_EQ(ani->Material(), base);
    EXPECT_TRUE(image->GetMaterial().IsNone()) << "the graphic keeps its own material";
    Tick();
    EXPECT_FLOAT_EQ(base->GetFloat("_Glow"), 0.5f);
    runtime().DestroyNow(Ref<Component>(ani));
    EXPECT_TRUE(base);
}

// The base material stays untouched while a copy is put on the graphic and animated. Both modes
// are run because they destroy differently: deferred to the end of the frame when playing, at once
// when editing.
TEST_F(MaterialAniImageTest, OtherwiseTheGraphicGetsAClonedMaterialThatDiesWithTheAnimator) {
    for (bool playing : {true, false}) {
        SCOPED_TRACE(playing ? "playing" : "editing");
        runtime().App().isPlaying = playing;
        auto ani = AddImageAnimator();
        const auto clone = image->GetMaterial();
        ASSERT_TRUE(clone);
        EXPECT_NE(clone, base);
        EXPECT_EQ(clone->Name(), "Glow(Clone)");
        EXPECT_EQ(ani->Material(), clone) << "without modifiers the clone is what the graphic draws with";
        Tick();
        EXPECT_FLOAT_EQ(clone->GetFloat("_Glow"), 0.5f);
        EXPECT_FALSE(base->HasProperty("_Glow"));
        runtime().Destroy(Ref<Component>(ani));
        // A Ref turns false once its object is destroyed, so at this point it is still true only
        // in play mode. The tick that follows ends the frame and removes the clone there as well.
        EXPECT_EQ(static_cast<bool>(clone), playing) << "destroyed at the end of the frame in play mode";
        Tick();
        EXPECT_FALSE(clone);
        EXPECT_TRUE(base);
    }
}

// With a modifier on the graphic, the material that is drawn is no longer the clone, so values
// written to the clone would not be seen. The animator writes what the modifier returns but owns
// only the clone.
TEST_F(MaterialAniImageTest, WithAMaskingModifierItWritesTheModifiedMaterialAndDestroysOnlyItsClone) {
    auto modifier = object->Add<StencilModifier>();
    modifier->stencil = Material::Create(shader);
    auto ani = AddImageAnimator();
    const auto clone = image->GetMaterial();
    EXPECT_EQ(ani->Material(), modifier->stencil);
    // The cast holds because the animator was added with the Image source, whose writer is an
    // ImageProperty.
    EXPECT_EQ(static_cast<ImageProperty*>(ani->PropertyWriter())->Clone(), clone);
    Tick();
    EXPECT_FLOAT_EQ(modifier->stencil->GetFloat("_Glow"), 0.5f);
    runtime().DestroyNow(Ref<Component>(ani));
    Tick();
    EXPECT_FALSE(clone) << "the clone is ours";
    EXPECT_TRUE(modifier->stencil) << "the modifier's material is not";
}

// A forced Init makes a new writer with a clone of its own and puts that clone on the graphic.
// Removing the animator later reaches only the current writer, so the test keeps the first clone
// to show that it is still there.
TEST_F(MaterialAniImageTest, AForcedInitLeavesTheEarlierCloneAlive) {
    auto ani = AddImageAnimator();
    const auto first = image->GetMaterial();
    ani->Init(nullptr, true);
    const auto second = image->GetMaterial();
    EXPECT_NE(first, second);
    runtime().DestroyNow(Ref<Component>(ani));
    Tick();
    EXPECT_TRUE(first) << "the replaced writer was never finished";
    EXPECT_FALSE(second);
}

// Either missing piece leaves the animator idle: without a base material the graphic is not
// touched, and without a graphic the base material is not written. Destroying both objects
// afterwards must also pass without a log entry.
TEST_F(MaterialAniImageTest, WithoutABaseMaterialOrAGraphicTheWriterIsIdle) {
    setup = [](MaterialAni& a) { a.baseVal.v = 1; };
    auto noBase = AddAnimator(object, RenderEnum::Image, "_Glow", PropertyEnum::Float);
    EXPECT_FALSE(noBase->Material());
    EXPECT_TRUE(image->GetMaterial().IsNone());
    auto plain = runtime().CreateObject("Plain");
    setup = [this](MaterialAni& a) { a.baseMat = base; };
    auto noGraphic = AddAnimator(plain, RenderEnum::Image, "_Glow", PropertyEnum::Float);
    EXPECT_FALSE(noGraphic->Material());
    RunFrames(2);
    EXPECT_FALSE(base->HasProperty("_Glow"));
    runtime().DestroyNow(plain);
    runtime().DestroyNow(object);
    EXPECT_TRUE(base);
    EXPECT_TRUE(log().Lines().empty()) << DumpLog();
}

// Each enumeration is checked at the point of use, so the error appears in different places: the
// source in Init, the mode in the frame update, the property kind in the writer.
TEST_F(MaterialAniTest, OutOfRangeEnumerationsThrowWhereTheyAreSwitchedOn) {
    auto r = Renderer3();
    auto ani = AddAnimator(r->GetSceneObject(), RenderEnum::Render, "_Glow", PropertyEnum::Float);
    ani->renderType = static_cast<RenderEnum>(3);
    EXPECT_THROW(ani->Init(nullptr, true), ArgumentOutOfRangeError);
    EXPECT_EQ(ani->Material(), slots[0]) << "the writer made before stays";

    ani->aniType = static_cast<AniEnum>(2);
    // The exception raised during the update does not leave Tick; the runtime catches it and logs
    // it, so the log is where the test has to look.
    Tick();
    ASSERT_FALSE(log().Lines().empty());
    EXPECT_EQ(log().Lines().back().level, LogLevel::Exception);
    EXPECT_NE(log().Lines().back().text.find("ArgumentOutOfRangeError"), std::string::npos) << DumpLog();

    for (RenderEnum source : {RenderEnum::Render, RenderEnum::OutSide}) {
        auto other = AddAnimator(r->GetSceneObject(), source, "_Glow", static_cast<PropertyEnum>(4));
        other->Init(std::vector<Ref<Engine::Material>>{slots[0]}, true);
        // Calling the writer directly lets the exception reach the test. Values above and below
        // the valid range are both tried, for block writers and for material writers.
        EXPECT_THROW(other->PropertyWriter()->UpdateVal({}, {}, 0), ArgumentOutOfRangeError);
        other->propertyEnum = static_cast<PropertyEnum>(-1);
        EXPECT_THROW(other->PropertyWriter()->UpdateVal({}, {}, 0), ArgumentOutOfRangeError);
    }
    ani->aniType = AniEnum::Breath;
    ani->propertyEnum = static_cast<PropertyEnum>(4);
    ani->StartBreath();
    // Cleared so that the exception logged earlier cannot satisfy the check below.
    log().Clear();
    Tick();
    ASSERT_FALSE(log().Lines().empty());
    EXPECT_NE(log().Lines().front().text.find("ArgumentOutOfRangeError"), std::string::npos) << DumpLog();
}

// Scene data stores enumerations as plain numbers, so this test ties their order to saved scenes:
// 2 is OutSide, 3 is Color, 0 is Breath and loop 1 is CircleLoop. Reordering an enumeration would
// change what existing scenes mean. Curve keys come in two forms, a list of time, value, in
// tangent and out tangent, or an object with named fields.
TEST_F(MaterialAniTest, ASceneSetsTheAnimatorsRecordsAndCurve) {
    auto ani = InstantiateJson(runtime(), R"({"objects": [
        {"name": "Fx", "components": [{"type": "MaterialAni", "fields": {
            "renderType": 2, "index": 1, "property": "_Glow", "propertyEnum": 3, "aniType": 0,
            "baseVal": {"v": 0.5, "vec": [1, 2, 3, 4], "color": [0.1, 0.2, 0.3, 1]},
            "breathVal": {"delayTime": -1, "speed": 2, "loop": 1,
                          "curve": [[0, 0, 0, 2], {"time": 1, "value": 1, "inTangent": 2}],
                          "endVal": {"v": 1}}}}]}]})")
                   ->Get<MaterialAni>();
    ASSERT_TRUE(ani);
    EXPECT_TRUE(log().Lines().empty()) << DumpLog();
    EXPECT_EQ(ani->renderType, RenderEnum::OutSide);
    EXPECT_EQ(ani->index, 1);
    EXPECT_EQ(ani->propertyEnum, PropertyEnum::Color);
    EXPECT_EQ(ani->aniType, AniEnum::Breath);
    EXPECT_EQ(ani->baseVal.vec, (Vector4{1, 2, 3, 4}));
    EXPECT_EQ(ani->baseVal.color, Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_FLOAT_EQ(ani->breathVal.delayTime, -1);
    EXPECT_EQ(ani->breathVal.loop, Loop::CircleLoop);
    EXPECT_FLOAT_EQ(ani->breathVal.endVal.v, 1);
    ASSERT_EQ(ani->breathVal.curve.Keys().size(), 2u);
    EXPECT_FLOAT_EQ(ani->breathVal.curve.Keys()[0].outTangent, 2);
    EXPECT_FLOAT_EQ(ani->breathVal.curve.Keys()[1].inTangent, 2);
}

}  // namespace
