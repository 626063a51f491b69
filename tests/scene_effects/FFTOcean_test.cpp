/*
 * Drives an FFTOcean component through whole frames and checks what it leaves behind: the grid
 * mesh, the recorded compute dispatches with their values and textures, and the storage of those
 * textures. The fixture wakes a configured ocean, Tick then starts and updates it, and the capture
 * afterwards holds the dispatches of the latest frame. A start frame puts one noise dispatch ahead
 * of the usual 6 x pow + 4. Some tests put CPU code behind the kernels, either to label which
 * texture holds what or to run a real transform, so the swapping of textures between stages is
 * checked by its results too.
 */
#include "scene_effects/FFTOcean.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <map>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "support/RenderTest.h"

namespace {

using namespace Engine;
using Package::SceneEffect::FFTOcean;

// The same names come back as kernelName in the captured dispatches and are the keys for
// SetCpuKernel, so a renamed kernel has to change in the expectations as well.
const std::vector<std::string> kKernels = {
    "ComputeGaussianRandom", "CreateHeightSpectrum",      "CreateDisplaceSpectrum",
    "FFTHorizontal",         "FFTHorizontalEnd",          "FFTVertical",
    "FFTVerticalEnd",        "TextureGenerationDisplace", "TextureGenerationNormalBubbles"};

// Hands out the given raw values in turn.
class ScriptedRandom : public RandomSource {
public:
    // The list must not be empty, because Next64 takes its index modulo the size.
    explicit ScriptedRandom(std::vector<uint64_t> values) : values_(std::move(values)) {}
    // Starts over after the last value: with three values and two draws a frame, the second draw
    // of the second frame gets the first value again.
    uint64_t Next64() override { return values_[next_++ % values_.size()]; }
    // The raw value that Range(min, max) maps to min + u x (max - min).
    static uint64_t ForUnit(double u) { return static_cast<uint64_t>(std::llround(u * ((1 << 24) - 1))) << 40; }

private:
    // Raw 64-bit values as ForUnit makes them, with a 24-bit fraction in the top bits: u = 0 gives
    // 0 and u = 1 gives 0xFFFFFF shifted left by 40.
    std::vector<uint64_t> values_;
    size_t next_ = 0;
};

// Gives null both when nothing is bound under the name and when the bound texture is not a
// RenderTexture. Callers that dereference the result directly rely on the binding being there.
RenderTexture* Bound(const ComputeDispatch& d, const char* name) {
    auto* t = d.textures.Get<Ref<Texture>>(ShaderIds::Get(name));
    return t ? dynamic_cast<RenderTexture*>(t->Get()) : nullptr;
}

// -1 stands for a value that was not sent. The sizes and strides compared here are at least 1, so
// a missing one fails the comparison.
int32_t IntValue(const PropertySheet& values, const char* name) {
    auto* v = values.Get<int32_t>(ShaderIds::Get(name));
    return v ? *v : -1;
}

// The shader and the two materials serve the oceans a test makes one after another, while object
// is the latest of them. A test that loops therefore destroys object before it calls MakeOcean
// again.
class FFTOceanTest : public Kovra::Testing::RenderTest {
protected:
    // MakeOcean hands these to the component, so they have to exist before a test body runs. A
    // test that wants another shader replaces cs before it calls MakeOcean.
    FFTOceanTest() {
        MakeCamera("Main", "MainCamera");
        cs = ComputeShader::Create("Ocean", kKernels);
        oceanMaterial = Material::Create(MakeShader("Ocean", {"PipelineForward"}));
        simpleMaterial = Material::Create(MakeShader("SimpleWater", {"PipelineForward"}));
    }

    // Woken with these settings; started at the next frame.
    Ref<FFTOcean> MakeOcean(int32_t pow = 9, bool withMaterial = true, bool simple = false) {
        object = runtime().CreateObject("Sea");
        // Inactive while the fields are set, so that waking, which picks the material and adds the
        // renderer, sees the final settings.
        object->SetActive(false);
        auto ocean = object->Add<FFTOcean>();
        ocean->FFTPow = pow;
        ocean->OceanCS = cs;
        // Without OceanMaterial the ocean adds no renderer, filter or mesh, even when Simple is on
        // and SimpleMat is set.
        if (withMaterial) ocean->OceanMaterial = oceanMaterial;
        ocean->SimpleMat = simpleMaterial;
        ocean->Simple = simple;
        object->SetActive(true);
        return ocean;
    }
    // Needs an ocean made with a material, since no MeshRenderer is added otherwise. The renderer
    // exists from waking on, so this may come before the first Tick and then lets the start frame
    // compute too.
    void ShowSurface(const Ref<FFTOcean>& ocean) { ocean->SurfaceRenderer()->ForceVisible(true); }
    std::vector<std::string> Kernels() { return capture().DispatchKernelNames(); }
    // Looks for errors and exceptions only; lines of other levels do not make it false.
    bool LoggedNothing() {
        for (const auto& line : log().Lines())
            if (line.level == LogLevel::Error || line.level == LogLevel::Exception) return false;
        return true;
    }

    Ref<ComputeShader> cs;
    Ref<Material> oceanMaterial;
    Ref<Material> simpleMaterial;
    Ref<SceneObject> object;
};

// The step is the length over the vertex count, 512 / 50 = 10.24, so the last vertex of a row lies
// at -256 + 49 x 10.24 = 245.76 and not at 256. Texture coordinates divide by 49 instead and so do
// reach 1.
TEST_F(FFTOceanTest, TheGridStopsShortOfTheFarEdgeWhileTextureCoordinatesReachOne) {
    auto ocean = MakeOcean();
    Tick();
    const auto& mesh = *ocean->GridMesh();
    ASSERT_EQ(mesh.Vertices().size(), 2500u);
    // 50 x 50 vertices enclose 49 x 49 cells of two triangles each: 49 x 49 x 6 = 14406 indices.
    ASSERT_EQ(mesh.GetIndices(0).size(), 14406u);
    EXPECT_EQ(mesh.GetTopology(0), MeshTopology::Triangles);
    EXPECT_FLOAT_EQ(mesh.Vertices().front().x, -256);
    EXPECT_FLOAT_EQ(mesh.Vertices().front().z, -256);
    EXPECT_FLOAT_EQ(mesh.Vertices()[49].x, 245.76f);
    EXPECT_FLOAT_EQ(mesh.Vertices().back().z, 245.76f);
    EXPECT_NEAR(mesh.Vertices()[1].x - mesh.Vertices()[0].x, 10.24f, 1e-4f);
    // Vertex 50 is the first of the second row: vertices run along x first and then step in z.
    EXPECT_NEAR(mesh.Vertices()[50].z - mesh.Vertices()[0].z, 10.24f, 1e-4f);
    EXPECT_EQ(mesh.UV().front(), (Vector2{0, 0}));
    EXPECT_EQ(mesh.UV().back(), (Vector2{1, 1}));
    for (const auto& v : mesh.Vertices()) EXPECT_EQ(v.y, 0);
    EXPECT_EQ(object->Get<MeshFilter>()->SharedMesh(), ocean->GridMesh());
}

TEST_F(FFTOceanTest, ATwoByTwoGridIsTwoTrianglesInTheirOrder) {
    auto ocean = MakeOcean();
    // The grid is built at start, so sizes changed after waking but before the first Tick still
    // count. Here the step is 8 / 2 = 4, beginning at -4.
    ocean->MeshSize = 2;
    ocean->MeshLength = 8;
    Tick();
    const auto& mesh = *ocean->GridMesh();
    EXPECT_EQ(mesh.Vertices(), (std::vector<Vector3>{{-4, 0, -4}, {0, 0, -4}, {-4, 0, 0}, {0, 0, 0}}));
    EXPECT_EQ(mesh.UV(), (std::vector<Vector2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    // Vertices 0 and 1 form the first row, 2 and 3 the second, and both triangles share the
    // diagonal from 0 to 3. The order within a triangle sets its winding, so swapping two indices
    // would turn the face over.
    EXPECT_EQ(mesh.GetIndices(0), (std::vector<int32_t>{0, 2, 3, 0, 3, 1}));
}

TEST_F(FFTOceanTest, AComputedFrameDispatchesTheSpectraTheStagesAndTheGeneration) {
    // Two spectra, three dispatches for each of the 2 x pow stages and two generations: pow 3
    // gives 2 + 18 + 2 = 22, pow 9 gives 58 and pow 10 gives 64.
    const struct {
        int32_t pow;
        size_t dispatches;
    } cases[] = {{3, 22}, {9, 58}, {10, 64}};
    for (const auto& c : cases) {
        auto ocean = MakeOcean(c.pow);
        ShowSurface(ocean);
        Tick();
        // The first Tick starts the ocean and carries the extra noise dispatch; the second is an
        // ordinary frame, which is what the counts describe.
        Tick();
        const auto& d = capture().Dispatches();
        ASSERT_EQ(d.size(), c.dispatches) << "pow " << c.pow;
        const int32_t n = 1 << c.pow;
        EXPECT_EQ(ocean->FftSize(), n);
        std::vector<std::string> expected = {"CreateHeightSpectrum", "CreateDisplaceSpectrum"};
        // The three spectra go through a stage together before the next stage begins, and the last
        // stage of each direction uses the End kernel. For pow 3 a direction is thus three plain,
        // three plain and three End dispatches.
        for (const char* pass : {"FFTHorizontal", "FFTVertical"})
            for (int32_t m = 1; m <= c.pow; ++m)
                for (int s = 0; s < 3; ++s) expected.push_back(std::string(pass) + (m == c.pow ? "End" : ""));
        expected.push_back("TextureGenerationDisplace");
        expected.push_back("TextureGenerationNormalBubbles");
        EXPECT_EQ(Kernels(), expected) << "pow " << c.pow;
        for (const auto& r : d) {
            // N / 8 groups a side: 1 for pow 3, 64 for pow 9 and 128 for pow 10.
            EXPECT_EQ(r.groupsX, n / 8);
            EXPECT_EQ(r.groupsY, n / 8);
            EXPECT_EQ(r.groupsZ, 1);
        }
        // Leaves out the two spectrum and the two generation dispatches. With pow 3, i = 8 is
        // stage 6 / 3 % 3 + 1 = 3 with Ns 4, while i = 11 opens the vertical pass: 9 / 3 % 3 + 1 =
        // 1, and Ns is back at 1.
        for (size_t i = 2; i < d.size() - 2; ++i) {
            const int32_t stage = static_cast<int32_t>((i - 2) / 3 % static_cast<size_t>(c.pow)) + 1;
            EXPECT_EQ(IntValue(d[i].values, "Ns"), 1 << (stage - 1)) << d[i].kernelName << " " << i;
        }
        // Destroyed within the loop, or the next round's capture would hold the dispatches of two
        // oceans.
        runtime().DestroyNow(object);
    }
}

// Pins what the noise kernel gets in its single run. WindAndSeed is still absent then, because the
// wind is sent later in the same frame, ahead of the height spectrum.
TEST_F(FFTOceanTest, TheGaussianNoiseIsComputedOnceAtStartBeforeAnyWindIsSet) {
    auto ocean = MakeOcean(4);
    ocean->MeshLength = 300;
    ShowSurface(ocean);
    Tick();
    // Used up before the next Tick, after which the capture describes another frame.
    const auto& first = capture().Dispatches().front();
    EXPECT_EQ(first.kernelName, "ComputeGaussianRandom");
    EXPECT_EQ(first.groupsX, 2);
    EXPECT_EQ(IntValue(first.values, "N"), 16);
    EXPECT_FLOAT_EQ(*first.values.Get<float>(ShaderIds::Get("N1")), 1.0f / 16);
    EXPECT_FLOAT_EQ(*first.values.Get<float>(ShaderIds::Get("OceanLength")), 300);
    EXPECT_FALSE(first.values.Has(ShaderIds::Get("WindAndSeed")));
    ASSERT_EQ(first.textures.size(), 1u);
    EXPECT_EQ(first.textures[0].first, "GaussianRandomRT");
    EXPECT_EQ(first.textures[0].second, ocean->Textures()[0]->Id());
    // One noise dispatch, 6 x 4 for the eight stages and 4 for spectra and generation make 29.
    EXPECT_EQ(capture().Dispatches().size(), 1u + 6 * 4 + 4) << "the start frame computes too";
    for (int i = 0; i < 3; ++i) {
        Tick();
        for (const auto& name : Kernels()) EXPECT_NE(name, "ComputeGaussianRandom");
    }
}

// Each texture carries a label of what it holds; every kernel checks what it reads
// and labels what it writes. An FFT stage must read its own spectrum at the stage
// before, and the generation must read the three spectra after every stage.
class OceanLabels {
public:
    // The kernels capture this, so the instance has to outlive the frames that dispatch through
    // cs. A label is a letter and the number of stages done: for pow 3, H0 is the untransformed
    // height spectrum and H6 the finished one.
    OceanLabels(ComputeShader& cs, int32_t pow) : pow_(pow) {
        cs.SetCpuKernel("ComputeGaussianRandom",
                        [this](const ComputeDispatch& d) { Write(d, "GaussianRandomRT", "G"); });
        cs.SetCpuKernel("CreateHeightSpectrum", [this](const ComputeDispatch& d) {
            Expect(d, "GaussianRandomRT", "G");
            Write(d, "HeightSpectrumRT", "H0");
        });
        cs.SetCpuKernel("CreateDisplaceSpectrum", [this](const ComputeDispatch& d) {
            Expect(d, "HeightSpectrumRT", "H0");
            Write(d, "DisplaceXSpectrumRT", "X0");
            Write(d, "DisplaceZSpectrumRT", "Z0");
            // This is the last kernel before the stages, so the count begins at 0 again in each
            // computed frame.
            stagesRun_ = 0;
        });
        for (const char* k : {"FFTHorizontal", "FFTVertical"})
            cs.SetCpuKernel(k, [this](const ComputeDispatch& d) { Stage(d, false); });
        for (const char* k : {"FFTHorizontalEnd", "FFTVerticalEnd"})
            cs.SetCpuKernel(k, [this](const ComputeDispatch& d) { Stage(d, true); });
        cs.SetCpuKernel("TextureGenerationDisplace", [this](const ComputeDispatch& d) {
            // The count runs on from the horizontal into the vertical direction, pow stages each,
            // so the finished height label for pow 9 is H18.
            const std::string done = std::to_string(2 * pow_);
            Expect(d, "HeightSpectrumRT", "H" + done);
            Expect(d, "DisplaceXSpectrumRT", "X" + done);
            Expect(d, "DisplaceZSpectrumRT", "Z" + done);
            Write(d, "DisplaceRT", "D");
        });
        cs.SetCpuKernel("TextureGenerationNormalBubbles", [this](const ComputeDispatch& d) {
            Expect(d, "DisplaceRT", "D");
            Write(d, "NormalRT", "N");
            Write(d, "BubblesRT", "B");
        });
    }
    // A texture that was never written gets an empty label here, which matches none of the
    // expected letters.
    const std::string& LabelOf(const Ref<Texture>& t) { return labels_[t->Id()]; }
    // Counts single dispatches, three to a stage, so a full frame ends at 6 x pow, or 18 for pow
    // 3.
    int32_t StagesRun() const { return stagesRun_; }

private:
    void Stage(const ComputeDispatch& d, bool end) {
        // Dispatches come three to a stage: height, then X, then Z.
        const int32_t stage = stagesRun_ / 3 % pow_ + 1;
        const char spectrum = "HXZ"[stagesRun_ % 3];
        // With pow 3 and stagesRun_ at 10, this is stage 10 / 3 % 3 + 1 = 1 of the vertical
        // direction. 10 % 3 = 1 makes it X, with 3 stages behind it, so it must read X3 and writes
        // X4.
        const int32_t before = stagesRun_ / 3;
        EXPECT_EQ(end, stage == pow_) << "stage " << stage;
        RenderTexture* in = Bound(d, "InputRT");
        RenderTexture* out = Bound(d, "OutputRT");
        // A failure here leaves the function before the dispatch is counted, so the labels
        // expected later are shifted too; the first failure is the one to look at.
        ASSERT_TRUE(in && out);
        // A stage that wrote into its own input would overwrite texels it still has to read.
        EXPECT_NE(in, out);
        EXPECT_EQ(labels_[in->Id()], spectrum + std::to_string(before));
        labels_[out->Id()] = spectrum + std::to_string(before + 1);
        ++stagesRun_;
    }
    void Expect(const ComputeDispatch& d, const char* name, const std::string& label) {
        RenderTexture* t = Bound(d, name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(labels_[t->Id()], label) << name;
    }
    // Replaces the old label, so a texture that takes on another role no longer counts as what it
    // held before.
    void Write(const ComputeDispatch& d, const char* name, const std::string& label) {
        RenderTexture* t = Bound(d, name);
        ASSERT_NE(t, nullptr) << name;
        labels_[t->Id()] = label;
    }

    int32_t pow_;
    int32_t stagesRun_ = 0;
    // Keyed by texture id and not by binding name, as a name stands for another texture after each
    // stage.
    std::map<ObjectId, std::string> labels_;
};

TEST_F(FFTOceanTest, EveryStageReadsItsSpectrumFromTheStageBeforeAndTheMaterialGetsTheFinalTextures) {
    for (int32_t pow : {3, 4, 9}) {
        // A fresh shader for each size, since the kernels installed in the round before refer to
        // labels that are gone.
        cs = ComputeShader::Create("Ocean", kKernels);
        OceanLabels labels(*cs, pow);
        auto ocean = MakeOcean(pow);
        ShowSurface(ocean);
        // More than one frame, because the stages can leave the spectra on other textures than at
        // the start, and the next frame has to carry on from there.
        for (int frame = 0; frame < 3; ++frame) {
            Tick();
            EXPECT_EQ(labels.StagesRun(), 6 * pow);
            EXPECT_EQ(labels.LabelOf(oceanMaterial->GetTexture("_Displace")), "D");
            EXPECT_EQ(labels.LabelOf(oceanMaterial->GetTexture("_Normal")), "N");
            EXPECT_EQ(labels.LabelOf(oceanMaterial->GetTexture("_Bubbles")), "B");
        }
        EXPECT_TRUE(capture().ViolationsOf(ViolationKind::TextureInputOutput).empty());
        runtime().DestroyNow(object);
    }
}

TEST_F(FFTOceanTest, EachStageRotatesTheScratchTextureThroughTheThreeSpectra) {
    // pow 3 gives 6 stages and the rotation repeats after 4, so the roles end two steps on: height
    // in the old Z texture, X in the old scratch, Z in the old height and scratch in the old X. An
    // even pow would end where it began and prove nothing.
    auto ocean = MakeOcean(3);
    ocean->SurfaceRenderer()->ForceVisible(false);
    Tick();  // started, nothing computed
    // A copy, because the component exchanges its own references while it computes.
    auto before = ocean->Textures();
    ShowSurface(ocean);
    Tick();
    // Per stage: height <- scratch, X <- height, Z <- X, scratch <- Z.
    ObjectId h = before[1]->Id(), x = before[2]->Id(), z = before[3]->Id(), o = before[5]->Id();
    for (int stage = 0; stage < 6; ++stage) {
        const ObjectId oldH = h, oldX = x, oldZ = z;
        h = o;
        x = oldH;
        z = oldX;
        o = oldZ;
    }
    const auto after = ocean->Textures();
    EXPECT_EQ(after[1]->Id(), h);
    EXPECT_EQ(after[2]->Id(), x);
    EXPECT_EQ(after[3]->Id(), z);
    EXPECT_EQ(after[5]->Id(), o);
    for (size_t i : {0u, 4u, 6u, 7u}) EXPECT_EQ(after[i], before[i]);
}

// A radix-2 Stockham stage with stride Ns along one axis (+ sign: inverse); the End
// variant then multiplies by (-1)^index, which moves frequency 0 from index N/2 to 0.
void FftStage(const ComputeDispatch& d, bool vertical, bool end) {
    RenderTexture* in = Bound(d, "InputRT");
    RenderTexture* out = Bound(d, "OutputRT");
    const int32_t n = in->Width();
    const int32_t ns = IntValue(d.values, "Ns");
    const auto& src = in->Texels();
    auto& dst = out->Texels();
    for (int32_t row = 0; row < n; ++row) {
        for (int32_t x = 0; x < n; ++x) {
            // For n = 8, Ns = 2 and x = 7, m is 3 and j is 1 x 2 + 1 = 3, so this output joins
            // inputs 3 and 7 with the angle 2 pi x 3 / 4.
            const int32_t m = x % (2 * ns);
            const int32_t j = x / (2 * ns) * ns + x % ns;
            // row is the line held fixed, which is a column of the texture when vertical; i moves
            // along it.
            auto at = [&](int32_t i) { return vertical ? i * n + row : row * n + i; };
            const Vector4 a = src[static_cast<size_t>(at(j))], b = src[static_cast<size_t>(at(j + n / 2))];
            // For m of ns and above, the angle has an extra pi, which turns the sign of the
            // factor. One formula thus gives both the sum and the difference of a butterfly.
            const float angle = 2.0f * 3.14159265358979f * static_cast<float>(m) / static_cast<float>(2 * ns);
            const float wr = std::cos(angle), wi = std::sin(angle);
            float re = a.x + wr * b.x - wi * b.y;
            float im = a.y + wr * b.y + wi * b.x;
            if (end && x % 2 == 1) {
                re = -re;
                im = -im;
            }
            dst[static_cast<size_t>(at(x))] = Vector4(re, im, 0, 0);
        }
    }
}

TEST_F(FFTOceanTest, TheStagesInvertTheHeightSpectrumLikeANaiveInverseTransform) {
    for (int32_t pow : {3, 4}) {
        const int32_t n = 1 << pow;
        cs = ComputeShader::Create("Ocean", kKernels);
        // A spectrum of our own in place of the Gaussian noise and the spectrum formula.
        std::vector<std::complex<double>> spectrum(static_cast<size_t>(n * n));
        // The values have no symmetry between rows and columns, so mixed-up axes would show in the
        // result.
        for (int32_t i = 0; i < n * n; ++i)
            spectrum[static_cast<size_t>(i)] = {std::sin(0.37 * i + 1.0), std::cos(0.91 * (i * i % 17) - 0.5)};
        cs->SetCpuKernel("CreateHeightSpectrum", [&spectrum](const ComputeDispatch& d) {
            auto& t = Bound(d, "HeightSpectrumRT")->Texels();
            for (size_t i = 0; i < t.size(); ++i)
                t[i] = Vector4(static_cast<float>(spectrum[i].real()), static_cast<float>(spectrum[i].imag()), 0, 0);
        });
        cs->SetCpuKernel("FFTHorizontal", [](const ComputeDispatch& d) { FftStage(d, false, false); });
        cs->SetCpuKernel("FFTHorizontalEnd", [](const ComputeDispatch& d) { FftStage(d, false, true); });
        cs->SetCpuKernel("FFTVertical", [](const ComputeDispatch& d) { FftStage(d, true, false); });
        cs->SetCpuKernel("FFTVerticalEnd", [](const ComputeDispatch& d) { FftStage(d, true, true); });
        // Filled by the first kernel after the last stage, when HeightSpectrumRT is bound to the
        // texture with the finished transform.
        std::vector<Vector4> height;
        cs->SetCpuKernel("TextureGenerationDisplace",
                         [&height](const ComputeDispatch& d) { height = Bound(d, "HeightSpectrumRT")->Texels(); });
        auto ocean = MakeOcean(pow);
        ShowSurface(ocean);
        Tick();
        ASSERT_EQ(height.size(), static_cast<size_t>(n * n));
        double worst = 0;
        for (int32_t y = 0; y < n; ++y) {
            for (int32_t x = 0; x < n; ++x) {
                // The sum is not divided by N x N, since the stages do not scale either. Index n /
                // 2 counts as frequency 0, in line with the sign change of the End kernels.
                std::complex<double> sum;
                for (int32_t l = 0; l < n; ++l)
                    for (int32_t k = 0; k < n; ++k)
                        sum += spectrum[static_cast<size_t>(l * n + k)] *
                               std::polar(1.0, 2 * M_PI * ((k - n / 2) * x + (l - n / 2) * y) / n);
                const Vector4 got = height[static_cast<size_t>(y * n + x)];
                worst = std::max(worst, std::abs(sum - std::complex<double>(got.x, got.y)));
            }
        }
        // The bound grows with the number of summed terms to leave room for float rounding:
        // 0.00064 for N = 8 and 0.00256 for N = 16.
        EXPECT_LT(worst, 1e-5 * n * n) << "N = " << n;
        runtime().DestroyNow(object);
    }
}

TEST_F(FFTOceanTest, TheModeDecidesTheMaterialTheTexturesAndTheWork) {
    for (bool compute : {true, false}) {
        for (bool simple : {false, true}) {
            for (bool withMaterial : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << "compute " << compute << " simple " << simple << " material " << withMaterial);
                // Set before MakeOcean, because the material is already picked on waking.
                runtime().Device().supportsComputeShaders = compute;
                auto ocean = MakeOcean(3, withMaterial, simple);
                const bool water = compute && !simple;
                if (withMaterial) {
                    ASSERT_TRUE(ocean->SurfaceRenderer());
                    EXPECT_EQ(ocean->SurfaceRenderer()->SharedMaterial(), water ? oceanMaterial : simpleMaterial);
                    ShowSurface(ocean);
                } else {
                    EXPECT_FALSE(object->Get<MeshRenderer>());
                    EXPECT_FALSE(object->Get<MeshFilter>());
                    EXPECT_FALSE(ocean->GridMesh());
                }
                Tick();
                Tick();
                // Textures and dispatches need compute support, the full water mode and a material
                // together, which holds for one of the eight combinations.
                const bool works = water && withMaterial;
                EXPECT_EQ(static_cast<bool>(ocean->Textures()[0]), works);
                EXPECT_EQ(capture().Dispatches().size(), works ? 22u : 0u);
                for (const auto& t : ocean->Textures()) {
                    if (t) {
                        EXPECT_TRUE(t->HasStorage());
                    }
                }
                runtime().DestroyNow(object);
                // The Ref still reaches the component after its object is destroyed; textures it
                // still lists must have given up their storage.
                for (const auto& t : ocean->Textures()) {
                    if (t) {
                        EXPECT_FALSE(t->HasStorage()) << t->Name();
                    }
                }
            }
        }
    }
    EXPECT_TRUE(LoggedNothing()) << DumpLog();
}

// The textures are made at start whether or not the surface is seen, because the noise is written
// then. pow 5 gives 2^5 = 32 texels a side.
TEST_F(FFTOceanTest, TheTexturesAreFloatRandomWriteRepeatingAndMadeAtOnce) {
    auto ocean = MakeOcean(5);
    Tick();
    for (const auto& t : ocean->Textures()) {
        ASSERT_TRUE(t);
        EXPECT_EQ(t->Width(), 32);
        EXPECT_EQ(t->Height(), 32);
        EXPECT_EQ(t->Depth(), 0);
        EXPECT_EQ(t->Format(), RenderTextureFormat::ARGBFloat);
        EXPECT_TRUE(t->EnableRandomWrite());
        EXPECT_EQ(t->WrapMode(), TextureWrapMode::Repeat);
        EXPECT_TRUE(t->IsCreated());
    }
}

TEST_F(FFTOceanTest, AnInvisibleSurfaceKeepsTimeStillAndComputesNothing) {
    auto ocean = MakeOcean(3);
    ocean->SurfaceRenderer()->ForceVisible(false);
    Tick();
    // The start does not ask for visibility. The noise is computed just once, so skipping it here
    // would leave it missing when the surface comes into view.
    EXPECT_EQ(Kernels(), std::vector<std::string>{"ComputeGaussianRandom"});
    for (int i = 0; i < 3; ++i) {
        Tick();
        EXPECT_TRUE(capture().Dispatches().empty());
    }
    EXPECT_EQ(ocean->SimulationTime(), 0);
    ocean->TimeScale = 2;
    ShowSurface(ocean);
    // 0.25 x TimeScale 2 = 0.5. The time moves on before the dispatches, so the first visible
    // frame already sends 0.5.
    Tick(0.25);
    EXPECT_FLOAT_EQ(ocean->SimulationTime(), 0.5f);
    const auto& height = capture().Dispatches().front();
    EXPECT_EQ(height.kernelName, "CreateHeightSpectrum");
    EXPECT_FLOAT_EQ(*height.values.Get<float>(ShaderIds::Get("Time")), 0.5f);
    ocean->SurfaceRenderer()->ForceVisible(false);
    Tick(0.25);
    EXPECT_FLOAT_EQ(ocean->SimulationTime(), 0.5f);
}

TEST_F(FFTOceanTest, TheSpectrumValuesAreSentBeforeTheHeightSpectrum) {
    auto ocean = MakeOcean(3);
    ocean->A = 7;
    ocean->Lambda = -0.5f;
    ocean->HeightScale = 3;
    ocean->BubblesScale = 0.25f;
    ocean->BubblesThreshold = 0.75f;
    ShowSurface(ocean);
    Tick();
    // Index 0 is the noise of the start frame, which pushes the height spectrum to index 1.
    const auto& values = capture().Dispatches()[1].values;
    ASSERT_EQ(capture().Dispatches()[1].kernelName, "CreateHeightSpectrum");
    const std::pair<const char*, float> expected[] = {
        {"A", 7}, {"Lambda", -0.5f}, {"HeightScale", 3}, {"BubblesScale", 0.25f}, {"BubblesThreshold", 0.75f}};
    for (const auto& [name, value] : expected) {
        const float* v = values.Get<float>(ShaderIds::Get(name));
        ASSERT_NE(v, nullptr) << name;
        EXPECT_FLOAT_EQ(*v, value) << name;
    }
}

TEST_F(FFTOceanTest, SeedsAreDrawnFreshEachFrameZFirstAndTheWindIsNormalisedAndScaled) {
    // {3, 4} has length 5, so it becomes 0.6 and 0.8 and, times 2, is sent as 1.2 and 1.6. The
    // zero vector and one as short as 0.000005 are sent as zero, without a division by their
    // length.
    const struct {
        Vector2 direction;
        float scale;
        Vector2 sent;
    } cases[] = {{{0, 0}, 2, {0, 0}},
                 {{3, 4}, 2, {1.2f, 1.6f}},
                 {{0.1f, 0.2f}, 1, {0.4472136f, 0.8944272f}},
                 {{0, 0.000005f}, 2, {0, 0}}};
    for (const auto& c : cases) {
        // A frame draws z and then w between 1 and 10. u = 0 and 1 give z = 1 and w = 10; the next
        // frame gets 0.5 for z = 5.5 and, wrapping round, 0 for w = 1. One more draw from this
        // generator, such as at start, would shift these results.
        runtime().ReplaceRandom(std::make_unique<ScriptedRandom>(std::vector<uint64_t>{
            ScriptedRandom::ForUnit(0), ScriptedRandom::ForUnit(1), ScriptedRandom::ForUnit(0.5)}));
        auto ocean = MakeOcean(3);
        ocean->WindAndSeed = Vector4(c.direction.x, c.direction.y, 0, 0);
        ocean->WindScale = c.scale;
        ShowSurface(ocean);
        Tick();
        EXPECT_FLOAT_EQ(ocean->WindAndSeed.z, 1);
        EXPECT_FLOAT_EQ(ocean->WindAndSeed.w, 10);
        EXPECT_EQ(ocean->WindAndSeed.x, c.direction.x) << "the direction is never changed";
        EXPECT_EQ(ocean->WindAndSeed.y, c.direction.y);
        const Vector4* sent = capture().Dispatches()[1].values.Get<Vector4>(ShaderIds::Get("WindAndSeed"));
        ASSERT_NE(sent, nullptr);
        EXPECT_NEAR(sent->x, c.sent.x, 1e-6f);
        EXPECT_NEAR(sent->y, c.sent.y, 1e-6f);
        EXPECT_FLOAT_EQ(sent->z, 1);
        EXPECT_FLOAT_EQ(sent->w, 10);
        Tick();
        EXPECT_FLOAT_EQ(ocean->WindAndSeed.z, 5.5f) << "drawn anew";
        EXPECT_FLOAT_EQ(ocean->WindAndSeed.w, 1);
        runtime().DestroyNow(object);
    }
}

TEST_F(FFTOceanTest, SeedsFromTheSharedGeneratorStayWithinOneAndTen) {
    auto ocean = MakeOcean(3);
    ShowSurface(ocean);
    for (int i = 0; i < 50; ++i) {
        Tick();
        // Both ends are allowed, as the fraction u can be exactly 0 or 1.
        EXPECT_GE(ocean->WindAndSeed.z, 1);
        EXPECT_LE(ocean->WindAndSeed.z, 10);
        EXPECT_GE(ocean->WindAndSeed.w, 1);
        EXPECT_LE(ocean->WindAndSeed.w, 10);
    }
}

TEST_F(FFTOceanTest, TexturesMadeBeforeTheModeChangedAreStillReleased) {
    auto ocean = MakeOcean(3);
    ShowSurface(ocean);
    Tick();
    // Stops the work from the next frame on, while the textures made at start stay with the
    // component. Their release therefore has to go by what exists and not by the current mode.
    ocean->Simple = true;
    Tick();
    EXPECT_TRUE(capture().Dispatches().empty());
    const auto textures = ocean->Textures();
    runtime().DestroyNow(object);
    for (const auto& t : textures) EXPECT_FALSE(t->HasStorage()) << t->Name();
}

TEST_F(FFTOceanTest, WithoutAComputeShaderNothingIsMadeOrComputed) {
    auto ocean = MakeOcean(3);
    // Taken away after waking, which has already added the renderer, but before start, which would
    // make the textures. The grid is still built, as it does not depend on the shader.
    ocean->OceanCS = {};
    ShowSurface(ocean);
    RunFrames(3);
    EXPECT_FALSE(ocean->Textures()[0]);
    EXPECT_TRUE(capture().Dispatches().empty());
    EXPECT_EQ(ocean->GridMesh()->Vertices().size(), 2500u);
    runtime().DestroyNow(object);
    EXPECT_TRUE(LoggedNothing()) << DumpLog();
}

}  // namespace
