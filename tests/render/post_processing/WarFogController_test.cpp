/*
 * Drives the war fog controller from outside: unlock calls go in, frames are ticked, and results
 * are read back from the visibility texture, the running fades, the pools and the captured shader
 * writes. In the texture 1 is full fog and 0 is revealed. Init creates the texture and publishes
 * the look; UnlockFog then starts a fade that holds the cells in reach with their distances, and
 * later ticks move its front outward and lower those texels. One test compares whole textures with
 * a separate closed-form model, and a second fixture loads the controller from scene JSON.
 */
#include "render/post_processing/WarFogController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/Errors.h"
#include "engine/pipeline/ListPool.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "support/RenderTest.h"

namespace {

using namespace Engine;
using namespace Package::CustomPPEffect;

// One step of a 16-bit channel, the tolerance for values that have been rounded to the R16
// texture.
constexpr double kR16 = 1.0 / 65535.0;

class WarFogControllerTest : public Kovra::Testing::RenderTest {
protected:
    // An area `width` x `depth` centred at (cx, cz).
    Ref<WarFogController> MakeFog(float cx, float cz, float width, float depth, FogQualityType quality,
                                  float gradient = 0.2f) {
        auto object = runtime().CreateObject("Fog");
        object->GetTransform().SetPosition({cx, 7, cz});
        // The depth along z goes into the y scale, because the controller reads its area as
        // position x and z followed by scale x and y. The height 7 appears nowhere in that area.
        object->GetTransform().SetLocalScale({width, depth, 1});
        auto fog = object->Add<WarFogController>();
        fog->FogQuality = quality;
        fog->FogGradient = gradient;
        return fog;
    }
    static float Red(const WarFogController& fog, int32_t x, int32_t y) {
        return fog.VisibilityTexture()->GetPixel(x, y).r;
    }
    // Counts texels that are exactly 1, so a partly faded texel is not counted. A result of 0
    // therefore means no untouched fog is left, not that everything is revealed.
    static size_t Fogged(const WarFogController& fog) {
        size_t n = 0;
        const int32_t size = fog.VisibilityTexture()->Width();
        for (int32_t y = 0; y < size; ++y)
            for (int32_t x = 0; x < size; ++x) n += Red(fog, x, y) == 1.0f;
        return n;
    }
};

TEST_F(WarFogControllerTest, QualityGivesTheTextureSize) {
    // The last two rows are values outside the enum; they must fall back to 256, the size of
    // quality 2.
    const std::pair<int32_t, int32_t> rows[] = {{0, 64}, {1, 128}, {2, 256}, {3, 512}, {4, 1024}, {99, 256}, {-1, 256}};
    for (const auto& [quality, size] : rows) {
        auto fog = MakeFog(0, 0, 10, 10, static_cast<FogQualityType>(quality));
        EXPECT_EQ(fog->GetFogTexSize(), size) << quality;
        fog->Init();
        EXPECT_EQ(fog->VisibilityTexture()->Width(), size) << quality;
        EXPECT_EQ(fog->VisibilityTexture()->Height(), size) << quality;
    }
}

TEST_F(WarFogControllerTest, InitMakesAFoggedR16TextureAndPublishesTheLookOnce) {
    auto fog = MakeFog(10, -5, 100, 60, FogQualityType::VeryLow);
    fog->FogDensity = 2;
    fog->FogColor = Color(0.1f, 0.2f, 0.3f, 1);
    fog->FogYInterval = Vector2(-3, 9);
    fog->NoiseIntensity = 0.4f;
    fog->NoiseScale = Vector4(2, 3, 4, 5);
    fog->FogFlowVelocity = Vector4(6, 7, 8, 9);
    fog->FogMask_ST = Vector4(1, 2, 3, 4);
    EXPECT_TRUE(fog->Owner().Get<MeshCollider>()) << "added with the controller";
    Tick();
    fog->Init();
    const auto& tex = fog->VisibilityTexture();
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->Format(), TextureFormat::R16);
    EXPECT_FALSE(tex->HasMipChain());
    // The upload that fills the texture with fog is the one upload Init may cause.
    EXPECT_EQ(tex->UploadCount(), 1);
    EXPECT_EQ(Fogged(*fog), 64u * 64u);
    EXPECT_EQ(fog->FogArea(), Vector4(10, -5, 100, 60));

    EXPECT_EQ(Shader::GetGlobalTexture(ShaderIds::Get("_FogVisibilityTex")), Ref<Texture>(tex));
    EXPECT_EQ(Shader::GetGlobalVector(ShaderIds::Get("_WarFogArea")), Vector4(10, -5, 100, 60));
    EXPECT_EQ(Shader::GetGlobalFloat(ShaderIds::Get("_FogDensity")), 2.0f);
    EXPECT_EQ(Shader::GetGlobalColor(ShaderIds::Get("_FogColor")), Color(0.1f, 0.2f, 0.3f, 1));
    // The last two components are the reciprocals of the area's width and depth, here 1/100 and
    // 1/60.
    EXPECT_EQ(Shader::GetGlobalVector(ShaderIds::Get("_WarFogYInterval")), Vector4(-3, 9, 1.0f / 100, 1.0f / 60));
    // No noise or mask texture was assigned, so the white texture is published in both places.
    EXPECT_EQ(Shader::GetGlobalTexture(ShaderIds::Get("_FogNoiseTex")), Ref<Texture>(Texture2D::WhiteTexture()));
    EXPECT_EQ(Shader::GetGlobalFloat(ShaderIds::Get("_FogNoiseIntensity")), 0.4f);
    EXPECT_EQ(Shader::GetGlobalVector(ShaderIds::Get("_FogNoiseParam")), Vector4(2, 3, 4, 5));
    EXPECT_EQ(Shader::GetGlobalVector(ShaderIds::Get("_WarFogFlow")), Vector4(6, 7, 8, 9));
    EXPECT_EQ(Shader::GetGlobalTexture(ShaderIds::Get("_WarFogMask")), Ref<Texture>(Texture2D::WhiteTexture()));
    EXPECT_EQ(Shader::GetGlobalVector(ShaderIds::Get("_WarFogMask_ST")), Vector4(1, 2, 3, 4));
    // The capture counts writes of the current frame, which is why the same query gives 0 for the
    // density after more frames have run below.
    for (const char* name : {"_FogVisibilityTex", "_WarFogArea", "_FogDensity", "_FogColor", "_WarFogYInterval",
                             "_FogNoiseTex", "_FogNoiseIntensity", "_FogNoiseParam", "_WarFogFlow", "_WarFogMask",
                             "_WarFogMask_ST"})
        EXPECT_EQ(capture().GlobalWrites(name), 1u) << name;

    // A second Init, later field changes and fades publish nothing.
    fog->FogDensity = 5;
    fog->Init();
    // The same texture object must survive a second Init; a new one would bring back fog that had
    // already been cleared.
    EXPECT_EQ(fog->VisibilityTexture(), tex);
    EXPECT_EQ(tex->UploadCount(), 1);
    fog->UnlockFog({10, 0, -5}, 5, 1);
    RunFrames(3);
    EXPECT_EQ(capture().GlobalWrites("_FogDensity"), 0u);
    EXPECT_EQ(Shader::GetGlobalFloat(ShaderIds::Get("_FogDensity")), 2.0f);
}

TEST_F(WarFogControllerTest, PositionsOnTheEdgeAreInsideAndBeyondItRaiseWithThePositionInTheMessage) {
    auto fog = MakeFog(0, 0, 20, 10, FogQualityType::VeryLow);
    fog->Init();
    // The area spans x from -10 to 10 and z from -5 to 5, both ends included. The second point has
    // height 3, which plays no part in the check.
    for (const Vector3 p : {Vector3(-10, 0, -5), Vector3(10, 3, 5), Vector3(-10, 0, 5), Vector3(0, 0, 0)})
        EXPECT_NO_THROW(fog->UnlockFog(p, 1, 1)) << p.x << ", " << p.z;

    // Taken before the failing calls, so that the comparisons below show the position is checked
    // before a fade or a list is taken from a pool. A throw after that point would strand the
    // pooled object.
    const auto fades = fog->RunningFades().size();
    const auto pooled = fog->EventPool().CountAll();
    const auto gets = ListPool<Vector2Int>::Counts().gets;
    try {
        fog->UnlockFog({12, 0, -3.5f}, 1, 1);
        ADD_FAILURE() << "no error";
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "pos must in the fog area: (12.00, 0.00, -3.50)");
    }
    EXPECT_THROW(fog->UnlockFog({0, 0, 5.01f}, 1, 1), ArgumentError);
    // NaN compares false with everything, so a check written as "below the minimum or above the
    // maximum" would let it through. The position has to be proven inside instead.
    EXPECT_THROW(fog->UnlockFog({std::nanf(""), 0, 0}, 1, 1), ArgumentError);
    EXPECT_EQ(fog->RunningFades().size(), fades);
    EXPECT_EQ(fog->EventPool().CountAll(), pooled);
    EXPECT_EQ(ListPool<Vector2Int>::Counts().gets, gets) << "no list taken";
}

TEST_F(WarFogControllerTest, ADurationOfOneHundredthOfASecondOrLessIsInstantAndTakesEffectAtTheNextUpdate) {
    auto fog = MakeFog(0, 0, 64, 64, FogQualityType::VeryLow);
    fog->Init();
    Tick();
    // The area maps 64 units to 64 texels, so x = 0.5 gives (0.5 + 32) / 64 * 64 = 32.5 and falls
    // in column 32; z works the same way.
    fog->UnlockFog({0.5f, 0, 0.5f}, 3, 0.01f);
    ASSERT_EQ(fog->RunningFades().size(), 1u);
    const auto* instant = fog->RunningFades()[0];
    // An instant fade is stored with speed 0 and its front already at the full radius, so one
    // update finishes it.
    EXPECT_EQ(instant->speed, 0.0f);
    EXPECT_EQ(instant->currRadius, 3.0f);
    EXPECT_EQ(Red(*fog, 32, 32), 1.0f) << "nothing until the update";
    Tick();
    EXPECT_EQ(Red(*fog, 32, 32), 0.0f);
    // Texel 35 is exactly 3 away from the centre: 1 - (3 - 3) / 0.2 = 1. A finished fade thus
    // leaves a soft rim of the gradient's width just inside its radius.
    EXPECT_NEAR(Red(*fog, 35, 32), 1.0f, kR16) << "the band stays at the rim";
    EXPECT_TRUE(fog->RunningFades().empty());

    // Just above the limit the fade is a timed one: it starts at radius 0 and grows by 3 / 0.011,
    // about 273 units a second.
    fog->UnlockFog({0.5f, 0, 0.5f}, 3, 0.011f);
    ASSERT_EQ(fog->RunningFades().size(), 1u);
    EXPECT_FLOAT_EQ(fog->RunningFades()[0]->speed, 3 / 0.011f);
    EXPECT_EQ(fog->RunningFades()[0]->currRadius, 0.0f);
}

TEST_F(WarFogControllerTest, ACellClearsAsTheFrontPassesItAndKeepsTheLowestValue) {
    // One texel per world unit; the unlock centre is cell (32, 32), the probe (36, 32) is 4 away.
    auto fog = MakeFog(0, 0, 64, 64, FogQualityType::VeryLow, 0.2f);
    fog->Init();
    Tick();
    fog->UnlockFog({0.5f, 0, 0.5f}, 10, 2);  // 5 units a second
    Tick(0.8);                                // front at 4
    EXPECT_NEAR(Red(*fog, 36, 32), 1.0f, kR16);
    Tick(0.02);  // 4.1
    // The value is 1 - (front - distance) / gradient, here 1 - (4.1 - 4) / 0.2 = 0.5. The extra
    // 1e-5 absorbs float error in the summed front.
    EXPECT_NEAR(Red(*fog, 36, 32), 0.5f, kR16 + 1e-5);
    Tick(0.02);  // 4.2
    EXPECT_NEAR(Red(*fog, 36, 32), 0.0f, kR16);
    // This cell is 6 away while the front stands at 4.2.
    EXPECT_EQ(Red(*fog, 38, 32), 1.0f) << "not reached yet";

    // A second, slower front over the same cells never adds fog back.
    fog->UnlockFog({0.5f, 0, 0.5f}, 10, 20);
    Tick(1.0);  // its front at 0.5: cell (32, 32) would be 1 - 0.5 / 0.2 -> 0, cell (33, 32) untouched by it
    Tick(0.06);
    EXPECT_EQ(Red(*fog, 36, 32), 0.0f);
    EXPECT_EQ(Red(*fog, 32, 32), 0.0f);
}

TEST_F(WarFogControllerTest, UnlockAllRevealsEverythingAndDropsTheRunningFades) {
    auto fog = MakeFog(0, 0, 64, 64, FogQualityType::VeryLow);
    fog->Init();
    Tick();
    fog->UnlockFog({0, 0, 0}, 10, 2);
    fog->UnlockFog({10, 0, 10}, 10, 3);
    Tick();
    fog->UnlockAll();
    EXPECT_TRUE(fog->RunningFades().empty());
    EXPECT_EQ(fog->EventPool().CountInactive(), fog->EventPool().CountAll());
    EXPECT_EQ(Fogged(*fog), 0u);
    // The count above proves just that no texel is still exactly 1, so each one is compared with 0
    // here.
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x) ASSERT_EQ(Red(*fog, x, y), 0.0f) << x << ", " << y;
    // Read after UnlockAll so that its own upload is already included, and a later increase could
    // come from nothing but a leftover fade.
    const int32_t uploads = fog->VisibilityTexture()->UploadCount();
    RunFrames(5);
    EXPECT_EQ(fog->VisibilityTexture()->UploadCount(), uploads) << "no fade left to update";
}

TEST_F(WarFogControllerTest, TheTextureIsUploadedOncePerFrameWhileFadesRunAndNotOtherwise) {
    auto fog = MakeFog(0, 0, 64, 64, FogQualityType::VeryLow);
    fog->Init();
    Tick();
    const ObjectId id = fog->VisibilityTexture()->Id();
    // Filters the frame's uploads by the texture's id, so uploads of other textures do not disturb
    // the count.
    auto uploadsThisFrame = [&] { return std::count(capture().TextureUploads().begin(), capture().TextureUploads().end(), id); };
    fog->UnlockFog({0, 0, 0}, 4, 0.5f);
    fog->UnlockFog({5, 0, 5}, 4, 0.25f);
    // Both fades run in the first two of these frames, yet the texture goes up once: the upload
    // belongs to the frame, not to the fade. The shorter fade ends at 0.25, the longer one after
    // the fourth tick at 0.5.
    for (int frame = 0; frame < 3; ++frame) {
        Tick(0.125);
        EXPECT_EQ(uploadsThisFrame(), 1) << frame;
    }
    Tick(0.125);  // the last frame of the longer fade
    EXPECT_EQ(uploadsThisFrame(), 1);
    EXPECT_TRUE(fog->RunningFades().empty());
    Tick(0.125);
    EXPECT_EQ(uploadsThisFrame(), 0);
}

TEST_F(WarFogControllerTest, OnTheFarEdgeTheCentreColumnIsOutsideAndOnlyColumnsInsideAreCollected) {
    auto fog = MakeFog(0, 0, 64, 64, FogQualityType::VeryLow);
    fog->Init();
    fog->UnlockFog({32, 0, 0.5f}, 0, 0);  // u = 1: centre column 64, radius 0 reaches nothing
    EXPECT_TRUE(fog->RunningFades().empty());
    EXPECT_EQ(fog->EventPool().CountAll(), 0);

    // Columns 63 and 62 lie 1 and 2 units from the centre column 64 and are collected; column 61
    // is 3 away, beyond 2.5. No tick runs in this test, so even instant fades stay listed and
    // their cells can be inspected.
    fog->UnlockFog({32, 0, 0.5f}, 2.5f, 0);
    ASSERT_EQ(fog->RunningFades().size(), 1u);
    int32_t minX = 99, maxX = -1;
    for (const auto& [cell, d] : fog->RunningFades()[0]->distance) {
        minX = std::min(minX, cell.x);
        maxX = std::max(maxX, cell.x);
        EXPECT_LE(d, 2.5f);
    }
    EXPECT_EQ(maxX, 63);
    EXPECT_EQ(minX, 62);

    fog->UnlockFog({-20.5f, 0, 3.5f}, 0, 0);  // radius 0 inside: the centre cell alone
    ASSERT_EQ(fog->RunningFades().size(), 2u);
    ASSERT_EQ(fog->RunningFades()[1]->distance.size(), 1u);
    // Column floor(-20.5 + 32) = 11 and row floor(3.5 + 32) = 35.
    EXPECT_EQ(fog->RunningFades()[1]->distance[0].first, Vector2Int(11, 35));
    EXPECT_EQ(fog->RunningFades()[1]->distance[0].second, 0.0f);
    fog->UnlockFog({0, 0, 0}, -1, 0);
    EXPECT_EQ(fog->RunningFades().size(), 2u) << "a negative radius reaches nothing";
}

TEST_F(WarFogControllerTest, OnANonSquareAreaTheCellsLieInAnEllipseOfTexels) {
    auto fog = MakeFog(0, 0, 100, 50, FogQualityType::Medium);
    fog->Init();
    fog->UnlockFog({0.1f, 0, 0.05f}, 10, 1);  // centre cell (128, 128); 2.56 columns and 5.12 rows per unit
    ASSERT_EQ(fog->RunningFades().size(), 1u);
    int32_t spanX = 0, spanY = 0;
    for (const auto& [cell, d] : fog->RunningFades()[0]->distance) {
        spanX = std::max(spanX, std::abs(cell.x - 128));
        spanY = std::max(spanY, std::abs(cell.y - 128));
    }
    // The radius is a world distance, so it spans a different number of texels on each axis: 10 *
    // 2.56 = 25.6 gives 25 whole columns and 10 * 5.12 = 51.2 gives 51 whole rows.
    EXPECT_EQ(spanX, 25);
    EXPECT_EQ(spanY, 51);
}

TEST_F(WarFogControllerTest, FadesFinishingInOneFrameAreRetiredWithoutSkippingTheOneStillRunning) {
    auto fog = MakeFog(0, 0, 64, 64, FogQualityType::VeryLow);
    fog->Init();
    Tick();
    fog->UnlockFog({0, 0, 0}, 2, 0.25f);
    fog->UnlockFog({10, 0, 0}, 4, 2);
    fog->UnlockFog({-10, 0, 0}, 3, 0.25f);
    // The middle fade lasts 2 seconds, while its neighbours on both sides end with the coming
    // tick. Removing the first one shifts this one into its slot, where a forward walk that simply
    // moved on would miss it.
    const auto* running = fog->RunningFades()[1];
    Tick(0.25);
    ASSERT_EQ(fog->RunningFades().size(), 1u);
    EXPECT_EQ(fog->RunningFades()[0], running);
    EXPECT_EQ(fog->EventPool().CountInactive(), 2);
    // The third fade is centred at x = -10, which is column 22.
    EXPECT_EQ(Red(*fog, 22, 32), 0.0f) << "the third fade applied in its last frame";
}

TEST_F(WarFogControllerTest, OnceThePoolsAreWarmAnotherUnlockCycleAllocatesNothing) {
    auto fog = MakeFog(0, 0, 64, 64, FogQualityType::VeryLow);
    fog->Init();
    Tick();
    // All three fades are alive together before the first tick, so one cycle brings the pool to
    // its full size of 3. Five ticks of 0.125 make 0.625 seconds, longer than the longest fade. A
    // failed ASSERT in here leaves the lambda, not the test.
    auto cycle = [&] {
        fog->UnlockFog({0, 0, 0}, 6, 0.5f);
        fog->UnlockFog({8, 0, 8}, 5, 0.25f);
        fog->UnlockFog({-8, 0, 3}, 4, 0);
        RunFrames(5, 0.125);
        ASSERT_TRUE(fog->RunningFades().empty());
    };
    cycle();
    const int32_t events = fog->EventPool().CountAll();
    const auto cells = ListPool<Vector2Int>::Counts().allocations;
    const auto floats = ListPool<float>::Counts().allocations;
    const auto ints = ListPool<int32_t>::Counts().allocations;
    std::vector<size_t> capacities;
    for (int i = 0; i < 3; ++i) {
        // The pool accessor returns a const reference, hence the cast. The fade is handed back at
        // the end of each pass, so the next cycle finds the pool complete.
        auto* e = const_cast<ObjectPool<WarFogController::FogFadeEvent>&>(fog->EventPool()).Get();
        capacities.push_back(e->distance.capacity());
        EXPECT_TRUE(e->distance.empty()) << "a returned fade starts empty";
        const_cast<ObjectPool<WarFogController::FogFadeEvent>&>(fog->EventPool()).Release(e);
    }
    cycle();
    EXPECT_EQ(fog->EventPool().CountAll(), events);
    EXPECT_EQ(events, 3);
    EXPECT_EQ(ListPool<Vector2Int>::Counts().allocations, cells);
    EXPECT_EQ(ListPool<float>::Counts().allocations, floats);
    EXPECT_EQ(ListPool<int32_t>::Counts().allocations, ints);
}

TEST_F(WarFogControllerTest, BeforeInitUnlockingDoesNothing) {
    auto fog = MakeFog(0, 0, 64, 64, FogQualityType::VeryLow);
    // The position is far outside the area, where an initialised controller would raise. Without a
    // texture the call returns before that check.
    EXPECT_NO_THROW(fog->UnlockFog({1000, 0, 0}, 5, 1));
    EXPECT_NO_THROW(fog->UnlockAll());
    EXPECT_TRUE(fog->RunningFades().empty());
    EXPECT_FALSE(fog->VisibilityTexture());
    Tick();
    EXPECT_EQ(capture().GlobalWrites("_FogVisibilityTex"), 0u);
}

TEST_F(WarFogControllerTest, AQualityChangedAfterInitNeverWritesOutsideTheTexture) {
    auto fog = MakeFog(0, 0, 64, 64, FogQualityType::Low);
    fog->Init();
    fog->FogQuality = FogQualityType::VeryHigh;
    // The size query follows the field, whereas the texture keeps the size it got in Init. Cells
    // must be computed from the texture: with 1024 this corner would land near column 1022 of a
    // texture that has 128.
    EXPECT_EQ(fog->GetFogTexSize(), 1024);
    EXPECT_EQ(fog->VisibilityTexture()->Width(), 128);

    // The area's diagonal is about 90.5 units, so radius 200 covers it from any corner.
    fog->UnlockFog({31.9f, 0, 31.9f}, 200, 0);  // the far corner, a radius over the whole area
    ASSERT_EQ(fog->RunningFades().size(), 1u);
    const auto& cells = fog->RunningFades()[0]->distance;
    EXPECT_EQ(cells.size(), 128u * 128u) << "every texel, once";
    for (const auto& [cell, d] : cells) {
        ASSERT_GE(cell.x, 0);
        ASSERT_LT(cell.x, 128);
        ASSERT_GE(cell.y, 0);
        ASSERT_LT(cell.y, 128);
    }
    fog->RunningFades();
    fog->UnlockAll();
    EXPECT_EQ(Fogged(*fog), 0u) << "exactly the 128 x 128 texels it has";
}

TEST_F(WarFogControllerTest, AHugeRadiusIsBoundedByTheTexture) {
    auto fog = MakeFog(0, 0, 64, 64, FogQualityType::VeryLow);
    fog->Init();
    // Such a radius in texels does not fit an integer, and converting an out-of-range float is
    // undefined in C++. The range has to be limited to the texture before the conversion.
    fog->UnlockFog({0, 0, 0}, 3e30f, 0);
    ASSERT_EQ(fog->RunningFades().size(), 1u);
    EXPECT_EQ(fog->RunningFades()[0]->distance.size(), 64u * 64u);
    // No distance compares as within a NaN radius, so no fade is added.
    fog->UnlockFog({0, 0, 0}, std::nanf(""), 0);
    EXPECT_EQ(fog->RunningFades().size(), 1u);
}

// An independent model: the closed form of every texel's fog at the end, over
// all N x N texels, for unlocks started at given times.
struct Unlock {
    Vector3 pos;
    float radius;
    float duration;
    // Start time in seconds of the simulated run; the unlock is issued once the ticks add up to
    // it.
    double at;
};

// Needs no frame steps: an unlock's value at a texel can only fall as its front grows, so its
// value at the end is also its lowest, and one minimum over all unlocks gives the final fog.
std::vector<double> Oracle(const std::vector<Unlock>& unlocks, double end, int n, double cx, double cz, double width,
                           double depth, double gradient) {
    std::vector<double> fog(static_cast<size_t>(n) * n, 1.0);
    const double kx = n / width, kz = n / depth;
    for (const Unlock& u : unlocks) {
        const double uu = (u.pos.x - cx + width * 0.5) / width, vv = (u.pos.z - cz + depth * 0.5) / depth;
        const double c0 = std::floor(uu * n), r0 = std::floor(vv * n);
        const double elapsed = end - u.at;
        if (elapsed <= 0) continue;
        // Same limit as in the controller: up to 0.01 seconds the front is at the full radius at
        // once, otherwise it grows linearly and stops there.
        const double front = u.duration > 0.01 ? std::min<double>(u.radius, u.radius / u.duration * elapsed) : u.radius;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Measured between whole texel indices, then scaled back to world units. With 64
                // texels over a width of 100, four columns are 4 / 0.64 = 6.25 units.
                const double d = std::hypot((c0 - x) / kx, (r0 - y) / kz);
                if (d > u.radius || d > front) continue;
                // For the unlock of radius 14 over 2 seconds the front is at 7 after one second,
                // so a texel 6.25 away has 1 - 0.75 / 1.5 = 0.5.
                const double v = std::clamp(1 - (front - d) / gradient, 0.0, 1.0);
                auto& cell = fog[static_cast<size_t>(y) * n + x];
                cell = std::min(cell, v);
            }
    }
    return fog;
}

TEST_F(WarFogControllerTest, EveryTexelMatchesAClosedFormModelWhateverTheFramePattern) {
    const double cx = 10, cz = -5, width = 100, depth = 60, gradient = 1.5;
    // The area spans x from -40 to 60 and z from -35 to 25, so the unlock at (60, 25) has its
    // centre cell just outside the texture and still reaches texels inside. Some fades end before
    // the final time, some exactly at it, and the one lasting 4 seconds is still running.
    std::vector<Unlock> unlocks = {
        {{10.3f, 0, -4.6f}, 14, 2, 0},     {{-39.1f, 0, -33.2f}, 9, 1, 0.5},  {{12.7f, 0, -9.9f}, 30, 2.5f, 0.5},
        {{59.7f, 0, 24.6f}, 20, 4, 1.0},   {{20.2f, 0, 0.3f}, 6, 0, 1.5},     {{60, 0, 25}, 5, 0.5f, 2.0},
        // A hole revealed early, then crossed by the band of a later front: it must stay revealed.
        {{-20, 0, 10.2f}, 4, 0, 0},        {{-5, 0, 10.2f}, 15, 1, 2.0},
    };
    // Issued in time order; unlocks of one time in list order.
    std::stable_sort(unlocks.begin(), unlocks.end(), [](const Unlock& a, const Unlock& b) { return a.at < b.at; });
    const double end = 3.0;
    // Every pattern must land on each start time, since an unlock is issued on an exact match and
    // a missed one would block those after it. All of them repeat within 0.5 seconds, and their
    // steps are multiples of 1/16, which add up without rounding error.
    const std::vector<std::vector<double>> patterns = {
        {0.125}, {0.25, 0.0625, 0.0625, 0.125}, {0.5}, {0.0625, 0.1875, 0.25}};
    for (const int n : {64, 128}) {
        const auto expected = Oracle(unlocks, end, n, cx, cz, width, depth, gradient);
        for (size_t p = 0; p < patterns.size(); ++p) {
            auto fog = MakeFog(float(cx), float(cz), float(width), float(depth),
                               n == 64 ? FogQualityType::VeryLow : FogQualityType::Low, float(gradient));
            fog->Init();
            double time = 0;
            size_t next = 0, step = 0;
            while (true) {
                // Due unlocks are issued before the tick, so the coming step already counts as
                // elapsed time for them, as it does in the model.
                while (next < unlocks.size() && std::fabs(unlocks[next].at - time) < 1e-9) {
                    const Unlock& u = unlocks[next++];
                    fog->UnlockFog(u.pos, u.radius, u.duration);
                }
                if (time >= end - 1e-9) break;
                const double dt = patterns[p][step++ % patterns[p].size()];
                Tick(dt);
                time += dt;
            }
            int mismatches = 0;
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    const double want = expected[static_cast<size_t>(y) * n + x];
                    const double got = Red(*fog, x, y);
                    // The counter goes up just for texels out of tolerance, and the first five are
                    // printed; the total is checked after the loops.
                    if (std::fabs(got - want) > kR16 + 1e-6 && ++mismatches <= 5)
                        ADD_FAILURE() << "N " << n << " pattern " << p << " texel (" << x << ", " << y << "): " << got
                                      << " against " << want;
                }
            EXPECT_EQ(mismatches, 0) << "N " << n << " pattern " << p;
            // The runtime is shared by all runs of this test and one fade is still unfinished
            // here, so the object is switched off before the next run makes its own.
            fog->Owner().SetActive(false);
        }
    }
}

}  // namespace

namespace {

using namespace Engine;
using namespace Package::CustomPPEffect;

class WarFogSceneTest : public Kovra::Testing::RenderTest {};

TEST_F(WarFogSceneTest, ASceneSetsTheControllersFieldsAndItsObjectGetsTheCollider) {
    // The JSON names the controller as the sole component, so the collider found below must have
    // come with it. The quality is given as the enum's number, 0 for VeryLow.
    runtime().LoadScene(SceneAsset("Map", Json::parse(R"({"objects": [
        {"name": "Fog", "active": true, "tag": "", "layer": 0, "parent": null,
         "components": [{"type": "WarFogController", "fields": {
             "FogDensity": 3, "FogColor": [0.5, 0.5, 0.5, 1], "FogYInterval": [-1, 2], "FogGradient": 0.5,
             "FogQuality": 0, "NoiseIntensity": 2, "NoiseScale": [1, 2, 3, 4], "FogFlowVelocity": [0, 0, 0, 1],
             "FogMask_ST": [2, 2, 0.5, 0.5]}}]}]})")));
    auto object = SceneObject::Find("/Fog");
    ASSERT_TRUE(object);
    auto fog = object->Get<WarFogController>();
    ASSERT_TRUE(fog);
    EXPECT_TRUE(object->Get<MeshCollider>());
    EXPECT_EQ(fog->FogDensity, 3.0f);
    EXPECT_EQ(fog->FogColor, Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(fog->FogYInterval, Vector2(-1, 2));
    EXPECT_EQ(fog->FogGradient, 0.5f);
    EXPECT_EQ(fog->FogQuality, FogQualityType::VeryLow);
    EXPECT_EQ(fog->NoiseIntensity, 2.0f);
    EXPECT_EQ(fog->NoiseScale, Vector4(1, 2, 3, 4));
    EXPECT_EQ(fog->FogFlowVelocity, Vector4(0, 0, 0, 1));
    EXPECT_EQ(fog->FogMask_ST, Vector4(2, 2, 0.5f, 0.5f));
    EXPECT_TRUE(log().Texts(LogLevel::Error).empty()) << DumpLog();
}

}  // namespace
