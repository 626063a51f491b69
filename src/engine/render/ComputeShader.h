#pragma once
// A compute shader asset with kernels found by name. Values (SetInt, SetFloat,
// SetVector) are the shader's and stay set across dispatches; textures are bound
// per kernel. Dispatch records the kernel, its group counts, the bound textures
// and the values in the frame capture, and runs the kernel's CPU function when
// one is given (tests use it to compute results). FindKernel of an unknown name
// logs an error and gives -1; dispatching -1, binding one texture under two names
// of a kernel, or a released texture, is a checker violation.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Vector.h"
#include "engine/render/PropertySheet.h"
#include "engine/render/Texture.h"

namespace Engine {

class ComputeShader;

struct ComputeDispatch {
    int32_t kernel;
    int32_t groupsX, groupsY, groupsZ;
    const PropertySheet& textures;  // bound to the kernel, by name identifier
    const PropertySheet& values;
};

class ComputeShader : public Object {
public:
    using CpuKernel = std::function<void(const ComputeDispatch&)>;

    ComputeShader(std::string name, std::vector<std::string> kernels);
    static Ref<ComputeShader> Create(std::string name, std::vector<std::string> kernels);

    int32_t FindKernel(std::string_view name) const;
    bool HasKernel(std::string_view name) const;
    const std::vector<std::string>& Kernels() const { return kernels_; }

    void SetInt(std::string_view name, int32_t v);
    void SetFloat(std::string_view name, float v);
    void SetVector(std::string_view name, Vector4 v);
    void SetFloats(std::string_view name, const std::vector<float>& v);
    void SetTexture(int32_t kernel, std::string_view name, const Ref<Texture>& texture);
    const PropertySheet& Values() const { return values_; }
    // Textures bound to a kernel; empty for an unknown kernel.
    const PropertySheet& Textures(int32_t kernel) const;

    void Dispatch(int32_t kernel, int32_t groupsX, int32_t groupsY, int32_t groupsZ);
    void SetCpuKernel(std::string_view kernel, CpuKernel function);

private:
    std::vector<std::string> kernels_;
    std::vector<PropertySheet> textures_;
    std::vector<CpuKernel> cpu_;
    PropertySheet values_;
};

}  // namespace Engine
