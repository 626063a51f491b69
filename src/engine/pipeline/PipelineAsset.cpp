/*
 * Keeps the renderer list from being empty after construction and resolves an index to one of its
 * entries.
 */
#include "engine/pipeline/PipelineAsset.h"

#include "engine/pipeline/PipelineRenderer.h"

namespace Engine {

PipelineAsset::PipelineAsset(std::vector<std::shared_ptr<PipelineRenderer>> list) : renderers(std::move(list)) {
    if (renderers.empty()) renderers.push_back(std::make_shared<PipelineRenderer>());
}

PipelineRenderer* PipelineAsset::GetRenderer(int32_t index) const {
    if (index >= 0 && static_cast<size_t>(index) < renderers.size()) return renderers[static_cast<size_t>(index)].get();
    // Tried only when the requested index is out of range. With two renderers and a default of 1,
    // both -1 and 5 give entry 1.
    if (defaultRendererIndex >= 0 && static_cast<size_t>(defaultRendererIndex) < renderers.size())
        return renderers[static_cast<size_t>(defaultRendererIndex)].get();
    return renderers.empty() ? nullptr : renderers.front().get();
}

}  // namespace Engine
