#pragma once
// An animated sea surface. When it wakes (with `OceanMaterial` set) it gives its
// object a mesh filter, a mesh renderer and an empty mesh; at start it fills the
// mesh with an n x n grid of side L (from -L/2 to L/2 - L/n; texture coordinates
// 0 to 1). In water mode (the device runs compute shaders and `Simple` is off)
// it also makes eight N x N float textures (N = 2^FFTPow), finds the nine kernels
// of `OceanCS` and computes the Gaussian noise once; then, every late frame in
// which the renderer is visible, it advances the simulation time and runs the
// height and displacement spectra, log2 N horizontal and log2 N vertical FFT
// stages over the three spectra (one scratch texture rotating through them) and
// the displacement and normal-and-foam generation, and hands "_Displace",
// "_Normal" and "_Bubbles" to `OceanMaterial`. Otherwise the renderer shows
// `SimpleMat` and nothing is computed.
//
// Without `OceanMaterial` nothing is set up, and without `OceanCS` no texture is
// made; the per-frame step then does nothing. The exponent is taken within its
// editing range 3 to 10. Textures that exist are released at destruction, also
// when the mode changed after start.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentTypeFwd.h"
#include "engine/Ref.h"
#include "engine/Vector.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace Package::SceneEffect {

class FFTOcean : public Engine::Component {
public:
    int32_t FFTPow = 9;
    int32_t MeshSize = 50;
    float MeshLength = 512;
    float A = 10;
    float Lambda = -1;
    float HeightScale = 1;
    float BubblesScale = 1;
    float BubblesThreshold = 1;
    float WindScale = 2;
    float TimeScale = 1;
    // x, y: wind direction; z, w: seeds, drawn anew every computed frame.
    Engine::Vector4 WindAndSeed{0.1f, 0.2f, 0, 0};
    Engine::Ref<Engine::ComputeShader> OceanCS;
    Engine::Ref<Engine::Material> OceanMaterial;
    bool Simple = false;
    Engine::Ref<Engine::Material> SimpleMat;

    int32_t FftSize() const { return _fftSize; }
    float SimulationTime() const { return _time; }
    const Engine::Ref<Engine::Mesh>& GridMesh() const { return _mesh; }
    const Engine::Ref<Engine::MeshRenderer>& SurfaceRenderer() const { return _render; }
    // The eight textures in field order (Gaussian, height, X, Z, displacement,
    // output, normal, foam); the four FFT roles name their current holders.
    std::array<Engine::Ref<Engine::RenderTexture>, 8> Textures() const;

    static void DescribeType(Engine::ComponentType<FFTOcean>& type);

protected:
    void OnWake() override;
    Engine::Routine OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    bool SupportsWater() const;
    bool TexturesMade() const;
    void InitMesh();
    void CreateMesh();
    void InitializeCSvalue();
    void ReleaseTextures();
    void ComputeOceanValue();
    void ComputeFFT(int32_t kernel, Engine::Ref<Engine::RenderTexture>& spectrum);
    void SetMaterialTex();
    Engine::Ref<Engine::RenderTexture> CreateRT(int32_t size, const char* name) const;

    int32_t _fftSize = 0;
    float _time = 0;
    std::vector<int32_t> _vertIndexs;
    std::vector<Engine::Vector3> _positions;
    std::vector<Engine::Vector2> _uvs;
    Engine::Ref<Engine::Mesh> _mesh;
    Engine::Ref<Engine::MeshFilter> _filetr;
    Engine::Ref<Engine::MeshRenderer> _render;
    int32_t _kernelComputeGaussianRandom = 0;
    int32_t _kernelCreateHeightSpectrum = 0;
    int32_t _kernelCreateDisplaceSpectrum = 0;
    int32_t _kernelFftHorizontal = 0;
    int32_t _kernelFftHorizontalEnd = 0;
    int32_t _kernelFftVertical = 0;
    int32_t _kernelFftVerticalEnd = 0;
    int32_t _kernelTextureGenerationDisplace = 0;
    int32_t _kernelTextureGenerationNormalBubbles = 0;
    Engine::Ref<Engine::RenderTexture> _gaussianRandomRt;
    Engine::Ref<Engine::RenderTexture> _heightSpectrumRt;
    Engine::Ref<Engine::RenderTexture> _displaceXSpectrumRt;
    Engine::Ref<Engine::RenderTexture> _displaceZSpectrumRt;
    Engine::Ref<Engine::RenderTexture> _displaceRt;
    Engine::Ref<Engine::RenderTexture> _outputRt;
    Engine::Ref<Engine::RenderTexture> _normalRt;
    Engine::Ref<Engine::RenderTexture> _bubblesRt;
};

}  // namespace Package::SceneEffect
