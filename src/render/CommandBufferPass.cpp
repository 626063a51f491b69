/*
 * Keeps an ordered list of shared command buffers and replays it on every Execute, so a buffer
 * added twice runs twice until RemoveCommand takes one of the two away.
 */
#include "render/CommandBufferPass.h"

#include <algorithm>

#include "engine/render/RenderContext.h"

namespace Package::RenderExtension {

CommandBufferPass::CommandBufferPass(Engine::RenderPassEvent evt) { renderPassEvent = evt; }

void CommandBufferPass::RemoveCommand(const Engine::Ref<Engine::CommandBuffer>& cmd) {
    auto it = std::find(_cmdList.begin(), _cmdList.end(), cmd);
    if (it != _cmdList.end()) _cmdList.erase(it);
}

void CommandBufferPass::Execute(Engine::RenderContext& context, Engine::RenderingData&) {
    // Empty references stay listed and are passed over.
    for (size_t i = 0; i < _cmdList.size(); ++i)
        if (_cmdList[i]) context.ExecuteCommandBuffer(*_cmdList[i]);
}

}  // namespace Package::RenderExtension
