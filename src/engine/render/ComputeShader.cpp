/*
 * Keeps per-kernel textures and CPU functions in lists that run parallel to the kernel names,
 * while plain values share one sheet for the whole shader. A kernel index from FindKernel selects
 * the slot in each list. Dispatch first checks the bound textures, then records the call if the
 * capture is on, and last runs the CPU function if the kernel has one. Bindings and values must
 * therefore be set before the dispatch that needs them.
 */
#include "engine/render/ComputeShader.h"

#include "engine/EngineLog.h"
#include "engine/Errors.h"
#include "engine/render/GraphicsService.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderIds.h"

namespace Engine {

// The two lists are sized from kernels_, not from the moved-from parameter. This relies on
// kernels_ being declared first in the class, since members are initialised in declaration order.
ComputeShader::ComputeShader(std::string name, std::vector<std::string> kernels)
    : Object(std::move(name)), kernels_(std::move(kernels)), textures_(kernels_.size()), cpu_(kernels_.size()) {}

// Shared ownership from the start is what lets Dispatch obtain a Ref to this shader through
// weak_from_this.
Ref<ComputeShader> ComputeShader::Create(std::string name, std::vector<std::string> kernels) {
    return Ref<ComputeShader>(std::make_shared<ComputeShader>(std::move(name), std::move(kernels)));
}

bool ComputeShader::HasKernel(std::string_view name) const {
    for (const auto& k : kernels_)
        if (k == name) return true;
    return false;
}

int32_t ComputeShader::FindKernel(std::string_view name) const {
    for (size_t i = 0; i < kernels_.size(); ++i)
        if (kernels_[i] == name) return static_cast<int32_t>(i);
    EngineLog::Error("Kernel '" + std::string(name) + "' not found in compute shader \"" + Name() + "\".", this);
    return -1;
}

void ComputeShader::SetInt(std::string_view name, int32_t v) { values_.Set(ShaderIds::Get(name), v); }
void ComputeShader::SetFloat(std::string_view name, float v) { values_.Set(ShaderIds::Get(name), v); }
void ComputeShader::SetVector(std::string_view name, Vector4 v) { values_.Set(ShaderIds::Get(name), v); }
void ComputeShader::SetFloats(std::string_view name, const std::vector<float>& v) { values_.Set(ShaderIds::Get(name), v); }

void ComputeShader::SetTexture(int32_t kernel, std::string_view name, const Ref<Texture>& texture) {
    if (kernel < 0 || static_cast<size_t>(kernel) >= kernels_.size())
        throw ArgumentOutOfRangeError("kernel index " + std::to_string(kernel) + " of \"" + Name() + "\"");
    textures_[static_cast<size_t>(kernel)].Set(ShaderIds::Get(name), texture);
}

// The result is a reference, so the unknown-kernel case needs a static sheet that outlives the
// call. SetTexture throws for the same index.
const PropertySheet& ComputeShader::Textures(int32_t kernel) const {
    static const PropertySheet empty;
    if (kernel < 0 || static_cast<size_t>(kernel) >= kernels_.size()) return empty;
    return textures_[static_cast<size_t>(kernel)];
}

// An unknown kernel name changes nothing and logs nothing, unlike FindKernel.
void ComputeShader::SetCpuKernel(std::string_view kernel, CpuKernel function) {
    for (size_t i = 0; i < kernels_.size(); ++i)
        if (kernels_[i] == kernel) cpu_[i] = std::move(function);
}

void ComputeShader::Dispatch(int32_t kernel, int32_t x, int32_t y, int32_t z) {
    auto& graphics = GraphicsService::Current();
    auto& capture = graphics.Capture();
    auto& checker = graphics.Checker();
    if (kernel < 0 || static_cast<size_t>(kernel) >= kernels_.size()) {
        // Returning here means a bad index leaves a violation but no DispatchRecord, and no CPU
        // function runs.
        checker.Report(ViolationKind::UnknownKernel,
                       "dispatch of kernel " + std::to_string(kernel) + " of \"" + Name() + "\"");
        return;
    }
    const auto& bound = textures_[static_cast<size_t>(kernel)];
    const auto& entries = bound.Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        auto* t = std::get_if<Ref<Texture>>(&entries[i].second);
        if (!t || t->IsNone()) continue;
        if (auto* rt = dynamic_cast<RenderTexture*>(t->Get()); rt && rt->WasReleased())
            checker.Report(ViolationKind::TextureUsedAfterRelease, "texture \"" + rt->Name() + "\" bound as " +
                                                                       ShaderIds::Name(entries[i].first) + " of kernel " +
                                                                       kernels_[static_cast<size_t>(kernel)] + " after release");
        // Starting at i + 1 compares each pair once: a texture under two names gives one report,
        // under three names it gives three.
        for (size_t j = i + 1; j < entries.size(); ++j) {
            auto* u = std::get_if<Ref<Texture>>(&entries[j].second);
            if (u && u->Get() == t->Get())
                checker.Report(ViolationKind::TextureInputOutput,
                               "texture \"" + (*t)->Name() + "\" bound as both " + ShaderIds::Name(entries[i].first) +
                                   " and " + ShaderIds::Name(entries[j].first) + " of kernel " +
                                   kernels_[static_cast<size_t>(kernel)]);
        }
    }
    if (capture.Enabled()) {
        DispatchRecord record;
        // lock() yields a null pointer rather than throwing when no shared_ptr owns the shader.
        record.shader = Ref<ComputeShader>(std::static_pointer_cast<ComputeShader>(weak_from_this().lock()));
        record.kernel = kernel;
        record.kernelName = kernels_[static_cast<size_t>(kernel)];
        record.groupsX = x;
        record.groupsY = y;
        record.groupsZ = z;
        // Entries that hold no texture are skipped, while an empty texture reference is recorded
        // with id 0.
        for (const auto& [id, value] : entries)
            if (auto* t = std::get_if<Ref<Texture>>(&value)) record.textures.emplace_back(ShaderIds::Name(id), t->Get() ? (*t)->Id() : 0);
        // Copied before the CPU function runs, so the record shows the values as they stood at the
        // dispatch.
        record.values = values_;
        capture.AddDispatch(std::move(record));
    }
    if (auto& cpu = cpu_[static_cast<size_t>(kernel)]) cpu({kernel, x, y, z, bound, values_});
}

}  // namespace Engine
