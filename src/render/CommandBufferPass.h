#pragma once
// A pass that has the render context execute its command buffers, in the order
// they were added, every time it runs. It neither clears nor releases them: their
// owners record them once (or again) and keep them.
#include <vector>

#include "engine/Ref.h"
#include "engine/pipeline/RenderPass.h"
#include "engine/render/CommandBuffer.h"

namespace Package::RenderExtension {

class CommandBufferPass : public Engine::RenderPass {
public:
    explicit CommandBufferPass(Engine::RenderPassEvent renderPassEvent);

    // No test for duplicates.
    void AddCommand(const Engine::Ref<Engine::CommandBuffer>& cmd) { _cmdList.push_back(cmd); }
    // Removes the first occurrence.
    void RemoveCommand(const Engine::Ref<Engine::CommandBuffer>& cmd);
    const std::vector<Engine::Ref<Engine::CommandBuffer>>& Commands() const { return _cmdList; }

    void Execute(Engine::RenderContext& context, Engine::RenderingData& renderingData) override;

private:
    std::vector<Engine::Ref<Engine::CommandBuffer>> _cmdList;
};

}  // namespace Package::RenderExtension
