#pragma once
// The pipeline's own post-processing: depth of field and bloom from the current
// volume stack, then the combining blit from the source into the destination.
// Every temporary it requests with an explicit size, format and depth, and the
// destination it allocates for itself ("_AfterPostProcessTexture", when it renders
// neither to the renderer's front buffer nor to a given target), gets the packed
// RGB111110Float format while SupportRgb111110Float holds: no screen recording
// (`ScreenRecroding`) and a device that can render that format (read by every
// post-process pass constructor). While a recording runs, requested formats are kept.
#include <cstdint>

#include "engine/Ref.h"
#include "engine/pipeline/RenderPass.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTargetId.h"
#include "engine/render/TextureFormats.h"

namespace Engine {

class PostProcessPass : public RenderPass {
public:
    static inline bool ScreenRecroding = false;

    PostProcessPass(RenderPassEvent evt, Ref<Material> bloomMaterial, Ref<Material> uberMaterial,
                    Ref<Material> depthOfFieldMaterial);

    // `toFrontBuffer`: render into the renderer's front buffer and swap it in afterwards;
    // otherwise into `destination`, or the pass's own texture when that is none.
    void Setup(const RenderTextureDescriptor& baseDescriptor, const RenderTargetId& source,
               const RenderTargetId& destination, bool toFrontBuffer);
    void Execute(RenderContext& context, RenderingData& renderingData) override;
    void OnCameraCleanup(CommandBuffer& cmd) override;

    // The format a temporary requested as `requested` gets.
    static GraphicsFormat TemporaryFormat(GraphicsFormat requested);
    // Where the latest Execute rendered to.
    const RenderTargetId& Destination() const { return destination_; }

protected:
    static bool SupportRgb111110Float() { return !ScreenRecroding && _supportRgb111110Float; }
    void GetTemporary(CommandBuffer& cmd, int32_t nameId, int32_t width, int32_t height, int32_t depthBits,
                      FilterMode filter, GraphicsFormat requested);

    RenderTextureDescriptor desc_;
    RenderTargetId source_;

private:
    static inline bool _supportRgb111110Float = false;

    Ref<Material> bloomMaterial_;
    Ref<Material> uberMaterial_;
    Ref<Material> dofMaterial_;
    RenderTargetId requestedDestination_;
    RenderTargetId destination_;
    bool toFrontBuffer_ = false;
    bool ownDestination_ = false;
};

// Post-processing at the very end of the last camera (fast approximate
// antialiasing): from the post-processing pass's own texture into the front
// buffer, which is then swapped in.
class FinalPostProcessPass : public PostProcessPass {
public:
    FinalPostProcessPass(RenderPassEvent evt, Ref<Material> finalMaterial);
    void SetupFinalPass(const RenderTargetId& source, const RenderTextureDescriptor& baseDescriptor);
    void Execute(RenderContext& context, RenderingData& renderingData) override;
    void OnCameraCleanup(CommandBuffer&) override {}

private:
    Ref<Material> finalMaterial_;
};

}  // namespace Engine
