/*
 * Checks CustomFog, which sends its fields to the shaders as global values and turns a global
 * keyword on or off. Two static states are shared by every fog: the switch set through
 * SetGlobalState, and the flag read through CurState, which enabling sets and disabling clears.
 * The keyword depends on both, and a fog without a lookup texture touches neither when it is
 * enabled or disabled. Tests set the fields while the fog is disabled, since values are sent on
 * enabling or by an explicit UpdateShaderParam.
 */
#include "scene_effects/CustomFog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/render/Shader.h"
#include "support/RenderTest.h"

namespace {

using namespace Engine;
using Package::SceneEffect::CustomFog;

class CustomFogTest : public Kovra::Testing::RenderTest {
protected:
    // The object is inactive while the component is prepared, so the lookup texture is in place
    // before the fog can be enabled. By default the fog stays disabled, which lets a test fill in
    // more fields first.
    Ref<CustomFog> MakeFog(const std::string& name, bool withLut, bool enabled = false) {
        auto object = runtime().CreateObject(name);
        object->SetActive(false);
        auto fog = object->Add<CustomFog>();
        if (withLut) fog->FogLut = Texture2D::Create(16, 1);
        fog->SetEnabled(enabled);
        object->SetActive(true);
        return fog;
    }
    static bool KeywordOn() { return Shader::IsKeywordEnabled("PP_DEEP_FOG_ON"); }
    // In the result, x and y are the factor and offset applied to the distance, z is the start
    // height and w the height smoothing.
    static Vector4 Param() { return Shader::GetGlobalVector(Shader::PropertyIdOf("_PPFogParam")); }
};

TEST_F(CustomFogTest, TheKeywordFollowsTheSwitchAndTheLastWriterFlag) {
    struct Step {
        std::string what;
        bool keyword;
        bool curState;
    };
    auto a = MakeFog("A", true);
    auto b = MakeFog("B", true);
    auto noLut = MakeFog("NoLut", false);
    // Every step starts from the state left by the one before, so their order matters. The flag is
    // one value and not a count: disabling B clears it although A is still enabled, and the switch
    // cannot bring the keyword back until a fog is enabled again.
    const std::vector<std::pair<std::function<void()>, Step>> steps = {
        {[&] { noLut->SetEnabled(true); }, {"enable without a lookup texture", false, false}},
        {[&] { a->SetEnabled(true); }, {"enable A", true, true}},
        {[&] { noLut->SetEnabled(false); }, {"disable without a lookup texture", true, true}},
        {[&] { CustomFog::SetGlobalState(false); }, {"switch off", false, true}},
        {[&] { b->SetEnabled(true); }, {"enable B while off", false, true}},
        {[&] { CustomFog::SetGlobalState(true); }, {"switch on again", true, true}},
        {[&] { b->SetEnabled(false); }, {"disable B while A stays", false, false}},
        {[&] { CustomFog::SetGlobalState(true); }, {"switch on with the flag cleared", false, false}},
        {[&] {
             // A is already enabled, so it has to be disabled first for the second call to count
             // as an enabling.
             a->SetEnabled(false);
             a->SetEnabled(true);
         },
         {"enable A again", true, true}},
        {[&] { a->SetEnabled(false); }, {"disable A", false, false}},
    };
    for (const auto& [action, expected] : steps) {
        action();
        EXPECT_EQ(KeywordOn(), expected.keyword) << expected.what;
        EXPECT_EQ(CustomFog::CurState(), expected.curState) << expected.what;
    }
}

TEST_F(CustomFogTest, EnablingWhileTheSwitchIsOffSendsTheValuesAndNeverTurnsTheKeywordOff) {
    // With the switch off, enabling still sends the values and sets the flag; it just leaves the
    // keyword as it finds it.
    CustomFog::SetGlobalState(false);
    Shader::EnableKeyword("PP_DEEP_FOG_ON");  // another writer's
    auto fog = MakeFog("Fog", true, true);
    EXPECT_TRUE(KeywordOn());
    EXPECT_TRUE(CustomFog::CurState());
    EXPECT_EQ(Shader::GetGlobalTexture(Shader::PropertyIdOf("_PPFogLut")), Ref<Texture>(fog->FogLut));
    // One write of the parameters shows that enabling sends them once.
    EXPECT_EQ(capture().GlobalWrites("_PPFogParam"), 1u);
}

TEST_F(CustomFogTest, TheDefaultsMapTheStartDistanceToZeroAndTheEndDistanceToOne) {
    const struct {
        float start, end, startY, smoothY;
        // Distances 5 and 45 give x = 1/40 and y = -1/8, so 5 maps to 0 and 45 to 1. The reversed
        // pair 120 and 20 gives x = -1/100 and y = 1.2, which still maps the start to 0 and the
        // end to 1.
        bool fogY;
    } cases[] = {{10, 100, 0, 0, false}, {5, 45, 2.5f, 0.25f, true}, {120, 20, -3, 1, false}};
    for (const auto& c : cases) {
        auto fog = MakeFog("Fog", true);
        fog->StartDis = c.start;
        fog->EndDis = c.end;
        fog->StartY = c.startY;
        fog->SmoothY = c.smoothY;
        fog->EnableFogY = c.fogY;
        fog->SetEnabled(true);
        const Vector4 p = Param();
        // z * x + y is 0 at the start distance and 1 at the end distance.
        EXPECT_NEAR(c.start * p.x + p.y, 0, 1e-5f) << c.start;
        EXPECT_NEAR(c.end * p.x + p.y, 1, 1e-5f) << c.end;
        EXPECT_FLOAT_EQ(p.z, c.startY);
        EXPECT_FLOAT_EQ(p.w, c.smoothY);
        EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(Shader::PropertyIdOf("_PPEnableFogY")), c.fogY ? 1.0f : 0.0f);
        runtime().DestroyNow(fog->GetSceneObject());
    }
    // The expected values follow from default distances of 10 and 100: x = 1/90 and y = -10/90.
    auto fog = MakeFog("Defaults", true, true);
    EXPECT_FLOAT_EQ(Param().x, 1.0f / 90);
    EXPECT_FLOAT_EQ(Param().y, -1.0f / 9);
}

TEST_F(CustomFogTest, EqualDistancesGiveInfiniteFactorsWithoutAFault) {
    auto fog = MakeFog("Fog", true);
    // The span is 30 - 30 = 0, and floating-point division by it gives infinity instead of a
    // fault. The fog counts as enabled all the same.
    fog->StartDis = fog->EndDis = 30;
    fog->SetEnabled(true);
    EXPECT_TRUE(std::isinf(Param().x));
    EXPECT_TRUE(std::isinf(Param().y));
    EXPECT_TRUE(KeywordOn());
}

TEST_F(CustomFogTest, AFogWithoutALookupTextureSendsItsValuesOnlyWhenAsked) {
    auto fog = MakeFog("Fog", false);
    fog->StartDis = 0;
    fog->EndDis = 50;
    fog->SetEnabled(true);
    // Enabling without a lookup texture sends nothing, so the explicit call below is what delivers
    // the values.
    EXPECT_EQ(capture().GlobalWrites("_PPFogParam"), 0u);
    fog->UpdateShaderParam();
    // The engine's black texture stands in for the absent lookup texture, while the keyword and
    // the flag stay off.
    EXPECT_EQ(Shader::GetGlobalTexture(Shader::PropertyIdOf("_PPFogLut")), Ref<Texture>(Texture2D::BlackTexture()));
    EXPECT_FLOAT_EQ(Param().x, 1.0f / 50);
    EXPECT_FALSE(KeywordOn());
    EXPECT_FALSE(CustomFog::CurState());
}

TEST_F(CustomFogTest, UpdateShaderParamSendsTheCurrentFields) {
    auto fog = MakeFog("Fog", true, true);
    // Changing a field has no effect on the shaders until the values are sent, so the factor for
    // the default distances remains.
    fog->EndDis = 20;
    EXPECT_FLOAT_EQ(Param().x, 1.0f / 90) << "nothing is sent by itself";
    fog->UpdateShaderParam();
    // With start 10 and end 20 the factor is 1/10 and the offset -1, so the new end distance maps
    // to 20/10 - 1 = 1.
    EXPECT_NEAR(20 * Param().x + Param().y, 1, 1e-6f);
}

}  // namespace
