/*
 * Builds a flat grid mesh on the CPU and computes displacement, normal and foam textures for it
 * with a chain of compute shader passes. Waking creates the components and the empty mesh, which
 * the start step then fills before it prepares the textures and kernels. From then on the late
 * update runs the chain, in which a pass reads what an earlier one wrote, so the order of
 * dispatches matters. The spectra and one scratch texture trade places during the FFT, so a member
 * names a role and not a fixed texture.
 */
#include "scene_effects/FFTOcean.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/EngineClock.h"
#include "engine/Runtime.h"
#include "engine/render/SystemInfo.h"

namespace Package::SceneEffect {

using namespace Engine;

namespace {

// These bounds give texture sides from 8 to 1024. At the lower one, side / 8 is still one thread
// group; a smaller exponent would dispatch zero groups.
constexpr int32_t kMinPow = 3;
constexpr int32_t kMaxPow = 10;

}  // namespace

void FFTOcean::DescribeType(ComponentType<FFTOcean>& type) {
    type.Field("FFTPow", &FFTOcean::FFTPow)
        .Field("MeshSize", &FFTOcean::MeshSize)
        .Field("MeshLength", &FFTOcean::MeshLength)
        .Field("A", &FFTOcean::A)
        .Field("Lambda", &FFTOcean::Lambda)
        .Field("HeightScale", &FFTOcean::HeightScale)
        .Field("BubblesScale", &FFTOcean::BubblesScale)
        .Field("BubblesThreshold", &FFTOcean::BubblesThreshold)
        .Field("WindScale", &FFTOcean::WindScale)
        .Field("TimeScale", &FFTOcean::TimeScale)
        .Field("WindAndSeed", &FFTOcean::WindAndSeed)
        .Field("Simple", &FFTOcean::Simple);
}

// The array holds the references of this moment. An FFT pass swaps members, so an array kept from
// an earlier frame may name the roles wrongly.
std::array<Ref<RenderTexture>, 8> FFTOcean::Textures() const {
    return {_gaussianRandomRt, _heightSpectrumRt, _displaceXSpectrumRt, _displaceZSpectrumRt, _displaceRt, _outputRt,
            _normalRt,         _bubblesRt};
}

// Evaluated anew at each call, so changing Simple at run time stops or resumes the per-frame work,
// while the renderer keeps the material picked in InitMesh.
bool FFTOcean::SupportsWater() const { return SystemInfo::SupportsComputeShaders() && !Simple; }

// Testing one texture is enough because InitializeCSvalue creates the eight together and
// ReleaseTextures releases them together. IsCreated is needed as well, since releasing leaves the
// references set.
bool FFTOcean::TexturesMade() const { return _gaussianRandomRt && _gaussianRandomRt->IsCreated(); }

void FFTOcean::OnWake() { InitMesh(); }

Routine FFTOcean::OnStart() {
    CreateMesh();
    if (SupportsWater()) InitializeCSvalue();
    return {};
}

// Leaving early without a material keeps _mesh and _render empty, and CreateMesh,
// InitializeCSvalue and OnLateUpdate test these to do nothing in their turn.
void FFTOcean::InitMesh() {
    if (!OceanMaterial) return;
    _filetr = Owner().GetOrAdd<MeshFilter>();
    _render = Owner().GetOrAdd<MeshRenderer>();
    _mesh = Mesh::Create();
    _filetr->SetSharedMesh(_mesh);
    _render->SetSharedMaterial(SupportsWater() ? OceanMaterial : SimpleMat);
}

// Lays the vertices out row by row, vertex i = j * n + k, centred on the object apart from one
// missing step at the far side. With n = 50 and L = 512 the spacing is 10.24, the coordinates run
// from -256 to 245.76, and 49 x 49 cells give 14406 indices.
void FFTOcean::CreateMesh() {
    if (!_mesh) return;
    const int32_t n = std::max(MeshSize, 0);
    const float L = MeshLength;
    const float fn = static_cast<float>(n);
    // A single vertex has no steps between vertices; the 1 avoids dividing zero by zero.
    const float uvSteps = n > 1 ? static_cast<float>(n - 1) : 1.0f;
    // Without the n > 1 test, n = 0 would wrap around: (size_t)(-1) squared is 1, which would
    // reserve 6 indices for a mesh with no vertices.
    _vertIndexs.assign(n > 1 ? static_cast<size_t>(n - 1) * static_cast<size_t>(n - 1) * 6 : 0, 0);
    _positions.assign(static_cast<size_t>(n) * static_cast<size_t>(n), Vector3());
    _uvs.assign(_positions.size(), Vector2());
    size_t inx = 0;
    for (int32_t j = 0; j < n; ++j) {
        for (int32_t k = 0; k < n; ++k) {
            const int32_t i = j * n + k;
            _positions[static_cast<size_t>(i)] = Vector3(((static_cast<float>(k) - fn * 0.5f) * L) / fn, 0,
                                                         ((static_cast<float>(j) - fn * 0.5f) * L) / fn);
            _uvs[static_cast<size_t>(i)] = Vector2(static_cast<float>(k) / uvSteps, static_cast<float>(j) / uvSteps);
            // Vertices of the last row and column start no cell, as their neighbours would lie
            // outside the grid.
            if (j == n - 1 || k == n - 1) continue;
            // Two triangles share the diagonal from i to i + n + 1. For n = 50 the first cell
            // gives 0, 50, 51 and 0, 51, 1.
            for (int32_t index : {i, i + n, i + n + 1, i, i + n + 1, i + 1}) _vertIndexs[inx++] = index;
        }
    }
    _mesh->SetVertices(_positions);
    _mesh->SetTriangles(_vertIndexs, 0);
    _mesh->SetUV(_uvs);
}

// Makes a square texture with four float channels and no depth buffer. Random write is switched on
// before Create because compute kernels write into these textures.
Ref<RenderTexture> FFTOcean::CreateRT(int32_t size, const char* name) const {
    auto rt = Ref<RenderTexture>(std::make_shared<RenderTexture>(size, size, 0, RenderTextureFormat::ARGBFloat));
    rt->SetName(name);
    rt->SetEnableRandomWrite(true);
    rt->SetWrapMode(TextureWrapMode::Repeat);
    rt->Create();
    return rt;
}

void FFTOcean::ReleaseTextures() {
    for (auto* rt : {&_gaussianRandomRt, &_heightSpectrumRt, &_displaceXSpectrumRt, &_displaceZSpectrumRt, &_displaceRt,
                     &_outputRt, &_normalRt, &_bubblesRt})
        if (*rt) (*rt)->Release();
}

void FFTOcean::InitializeCSvalue() {
    if (!_render || !OceanCS) return;
    // The default exponent 9 gives 1 << 9 = 512 texels per side. Being a power of two of at least
    // 8, the side divides evenly by 8 in the dispatches.
    _fftSize = 1 << std::clamp(FFTPow, kMinPow, kMaxPow);
    // Running this again would otherwise drop the old textures without releasing them.
    if (TexturesMade()) ReleaseTextures();
    _gaussianRandomRt = CreateRT(_fftSize, "GaussianRandomRT");
    _heightSpectrumRt = CreateRT(_fftSize, "HeightSpectrumRT");
    _displaceXSpectrumRt = CreateRT(_fftSize, "DisplaceXSpectrumRT");
    _displaceZSpectrumRt = CreateRT(_fftSize, "DisplaceZSpectrumRT");
    _displaceRt = CreateRT(_fftSize, "DisplaceRT");
    _outputRt = CreateRT(_fftSize, "OutputRT");
    _normalRt = CreateRT(_fftSize, "NormalRT");
    _bubblesRt = CreateRT(_fftSize, "BubblesRT");

    auto& cs = *OceanCS;
    // The indices must be known before the SetTexture and Dispatch calls below and in the
    // per-frame step, which address kernels by index.
    _kernelComputeGaussianRandom = cs.FindKernel("ComputeGaussianRandom");
    _kernelCreateHeightSpectrum = cs.FindKernel("CreateHeightSpectrum");
    _kernelCreateDisplaceSpectrum = cs.FindKernel("CreateDisplaceSpectrum");
    _kernelFftHorizontal = cs.FindKernel("FFTHorizontal");
    _kernelFftHorizontalEnd = cs.FindKernel("FFTHorizontalEnd");
    _kernelFftVertical = cs.FindKernel("FFTVertical");
    _kernelFftVerticalEnd = cs.FindKernel("FFTVerticalEnd");
    _kernelTextureGenerationDisplace = cs.FindKernel("TextureGenerationDisplace");
    _kernelTextureGenerationNormalBubbles = cs.FindKernel("TextureGenerationNormalBubbles");

    cs.SetInt("N", _fftSize);
    cs.SetFloat("N1", 1.0f / static_cast<float>(_fftSize));
    cs.SetFloat("OceanLength", MeshLength);
    cs.SetTexture(_kernelComputeGaussianRandom, "GaussianRandomRT", _gaussianRandomRt);
    // For N = 512 this is 64 x 64 groups, which covers the texture when a group handles 8 x 8
    // texels. The noise is not recomputed per frame; the height spectrum pass reads it again each
    // time.
    cs.Dispatch(_kernelComputeGaussianRandom, _fftSize / 8, _fftSize / 8, 1);
}

void FFTOcean::OnLateUpdate() {
    if (!SupportsWater() || !_render || !_render->IsVisible() || !OceanCS || !TexturesMade()) return;
    // Time advances after the visibility test, so an unseen sea pauses and continues from where it
    // stopped instead of jumping ahead.
    _time += Time::DeltaTime() * TimeScale;
    ComputeOceanValue();
}

void FFTOcean::ComputeOceanValue() {
    auto& cs = *OceanCS;
    const int32_t groups = _fftSize / 8;
    cs.SetFloat("A", A);
    auto& random = Owner().GetRuntime().Random();
    WindAndSeed.z = random.Range(1.0f, 10.0f);
    WindAndSeed.w = random.Range(1.0f, 10.0f);
    Vector2 wind(WindAndSeed.x, WindAndSeed.y);
    const float length = wind.Magnitude();
    // The direction is normalized so that WindScale alone sets the strength: (0.1, 0.2) becomes
    // about (0.447, 0.894), and with scale 2 about (0.894, 1.789). A near-zero wind stays zero
    // instead of being divided by its length. The field keeps its x and y; the scaled wind goes to
    // the shader alone.
    wind = (length > 1e-5f ? wind / length : Vector2(0, 0)) * WindScale;
    cs.SetVector("WindAndSeed", Vector4(wind.x, wind.y, WindAndSeed.z, WindAndSeed.w));
    cs.SetFloat("Time", _time);
    cs.SetFloat("Lambda", Lambda);
    cs.SetFloat("HeightScale", HeightScale);
    cs.SetFloat("BubblesScale", BubblesScale);
    cs.SetFloat("BubblesThreshold", BubblesThreshold);

    cs.SetTexture(_kernelCreateHeightSpectrum, "GaussianRandomRT", _gaussianRandomRt);
    cs.SetTexture(_kernelCreateHeightSpectrum, "HeightSpectrumRT", _heightSpectrumRt);
    cs.Dispatch(_kernelCreateHeightSpectrum, groups, groups, 1);

    cs.SetTexture(_kernelCreateDisplaceSpectrum, "HeightSpectrumRT", _heightSpectrumRt);
    cs.SetTexture(_kernelCreateDisplaceSpectrum, "DisplaceXSpectrumRT", _displaceXSpectrumRt);
    cs.SetTexture(_kernelCreateDisplaceSpectrum, "DisplaceZSpectrumRT", _displaceZSpectrumRt);
    cs.Dispatch(_kernelCreateDisplaceSpectrum, groups, groups, 1);

    const int32_t stages = std::clamp(FFTPow, kMinPow, kMaxPow);
    for (bool horizontal : {true, false}) {
        const int32_t stage = horizontal ? _kernelFftHorizontal : _kernelFftVertical;
        const int32_t last = horizontal ? _kernelFftHorizontalEnd : _kernelFftVerticalEnd;
        for (int32_t m = 1; m <= stages; ++m) {
            // Ns doubles from stage to stage: nine stages use 1, 2, 4 up to 256. The last stage of
            // a direction runs the End kernel instead of the regular one, and the vertical stages
            // continue from the horizontal result.
            cs.SetInt("Ns", 1 << (m - 1));
            const int32_t kernel = m == stages ? last : stage;
            ComputeFFT(kernel, _heightSpectrumRt);
            ComputeFFT(kernel, _displaceXSpectrumRt);
            ComputeFFT(kernel, _displaceZSpectrumRt);
        }
    }

    // Bound again after the FFT because the swaps have changed which textures hold the three
    // spectra.
    cs.SetTexture(_kernelTextureGenerationDisplace, "HeightSpectrumRT", _heightSpectrumRt);
    cs.SetTexture(_kernelTextureGenerationDisplace, "DisplaceXSpectrumRT", _displaceXSpectrumRt);
    cs.SetTexture(_kernelTextureGenerationDisplace, "DisplaceZSpectrumRT", _displaceZSpectrumRt);
    cs.SetTexture(_kernelTextureGenerationDisplace, "DisplaceRT", _displaceRt);
    cs.Dispatch(_kernelTextureGenerationDisplace, groups, groups, 1);

    // Reads the displacement written by the dispatch just above, so it has to come second.
    cs.SetTexture(_kernelTextureGenerationNormalBubbles, "DisplaceRT", _displaceRt);
    cs.SetTexture(_kernelTextureGenerationNormalBubbles, "NormalRT", _normalRt);
    cs.SetTexture(_kernelTextureGenerationNormalBubbles, "BubblesRT", _bubblesRt);
    cs.Dispatch(_kernelTextureGenerationNormalBubbles, groups, groups, 1);

    SetMaterialTex();
}

// A pass cannot write over its own input, so it writes to the scratch texture and then swaps. The
// caller's reference, which must be the member itself, now holds the result, and the old input
// becomes the scratch target of the next pass.
void FFTOcean::ComputeFFT(int32_t kernel, Ref<RenderTexture>& spectrum) {
    OceanCS->SetTexture(kernel, "InputRT", spectrum);
    OceanCS->SetTexture(kernel, "OutputRT", _outputRt);
    OceanCS->Dispatch(kernel, _fftSize / 8, _fftSize / 8, 1);
    std::swap(spectrum, _outputRt);
}

// These three textures take no part in the swaps, so the material gets the same ones from frame to
// frame.
void FFTOcean::SetMaterialTex() {
    if (!OceanMaterial) return;
    OceanMaterial->SetTexture("_Displace", _displaceRt);
    OceanMaterial->SetTexture("_Normal", _normalRt);
    OceanMaterial->SetTexture("_Bubbles", _bubblesRt);
}

void FFTOcean::OnDestroy() {
    if (TexturesMade()) ReleaseTextures();
}

}  // namespace Package::SceneEffect

KOVRA_REGISTER_COMPONENT(Package::SceneEffect::FFTOcean, "FFTOcean")
