#pragma once
// Carries out executed commands the way the GPU state would see them (global
// shader values and keywords, allocated temporaries, the bound target) and
// reports misuse as violations in the frame capture:
//   a temporary used, bound or released while not allocated, released twice,
//   taken twice, or alive after its camera (stack-scoped ones: after the stack);
//   a pooled command buffer still out when the camera ends; a render texture used
//   after release; a blit whose source is its destination; a draw or blit with a
//   missing material or a pass its shader does not have.
// With the capture on it also appends each command, with a snapshot of what a
// shader would see at draws and blits, to the current camera's record.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/render/Commands.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/TextureFormats.h"

namespace Engine {

class ShaderGlobals;
class Material;

class FrameChecker {
public:
    FrameChecker(FrameCapture& capture, ShaderGlobals& globals) : capture_(capture), globals_(globals) {}

    void BeginCamera(std::string_view cameraName) { camera_ = cameraName; }
    void Execute(const Command& command, int32_t pass);
    // Leak checks at the end of a camera; `pooledOutstanding` buffers still out of the pool.
    void EndCamera(int32_t pooledOutstanding);
    void EndStack();
    void Report(ViolationKind kind, std::string detail);

    bool IsAllocated(int32_t nameId) const { return Find(nameId) != nullptr; }
    // The descriptor of an allocated temporary, or null.
    const RenderTextureDescriptor* Temporary(int32_t nameId) const;
    const RenderTargetId& CurrentTarget() const { return target_; }

private:
    struct Temp {
        int32_t nameId;
        RenderTextureDescriptor desc;
        TemporaryScope scope;
    };
    const Temp* Find(int32_t nameId) const;
    // `nameId`: the global the target is bound as, 0 for none.
    void CheckUse(const RenderTargetId& target, std::string_view role, int32_t nameId = 0);
    void CheckMaterial(const Ref<Material>& material, int32_t pass, std::string_view what);
    void ReleaseLeaked(TemporaryScope scope, std::string_view when);

    FrameCapture& capture_;
    ShaderGlobals& globals_;
    std::string_view camera_;
    std::vector<Temp> temps_;
    std::vector<int32_t> released_;
    RenderTargetId target_;
};

}  // namespace Engine
