#pragma once
// A unit of a camera's frame. For each camera the renderer calls, in event order:
// OnCameraSetup of every enqueued pass (its commands executed at once), then
// Execute of every pass, then OnCameraCleanup of every pass. Passes are owned by
// whoever made them (a feature, a component, the renderer) and enqueued per camera.
#include <cstdint>
#include <string>

#include "engine/pipeline/RenderPassEvent.h"

namespace Engine {

class CommandBuffer;
class RenderContext;
struct RenderingData;

class RenderPass {
public:
    RenderPass() = default;
    virtual ~RenderPass() = default;
    RenderPass(const RenderPass&) = delete;
    RenderPass& operator=(const RenderPass&) = delete;

    RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingOpaques;
    // Whether the pass may run inside a merged native render pass (recorded only).
    bool useNativeRenderPass = true;

    const std::string& ProfilingName() const { return profilingName_; }
    void SetProfilingName(std::string name) { profilingName_ = std::move(name); }
    // The pass's class name without namespaces ("DrawObjectsPass"), as the capture shows it.
    const std::string& TypeName() const;

    virtual void OnCameraSetup(CommandBuffer& /*cmd*/, RenderingData& /*renderingData*/) {}
    virtual void Execute(RenderContext& context, RenderingData& renderingData) = 0;
    virtual void OnCameraCleanup(CommandBuffer& /*cmd*/) {}

private:
    std::string profilingName_;
    mutable std::string typeName_;
};

}  // namespace Engine
