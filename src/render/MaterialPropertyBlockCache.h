#pragma once
// One property block per sub-mesh of its object's renderer, made only when an
// effect asks for its slot. The slot count is fixed at the first use: the shared
// mesh's sub-mesh count of the skinned mesh renderer (which wins) or of the mesh
// filter, at least 1. SetProperty writes into the blocks that exist and applies
// each to the renderer at its own material index; it never makes a block.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace Package::RenderExtension {

class MaterialPropertyBlockCache : public Engine::Component {
public:
    using Block = std::shared_ptr<Engine::MaterialPropertyBlock>;

    // The slot's block, made when first asked; null for an index outside the slots.
    Block operator[](int32_t index);
    int32_t SlotCount() { return static_cast<int32_t>(MpbList().size()); }

    // A missing renderer gets nothing applied; the blocks still take the value.
    void SetProperty(const Engine::Ref<Engine::Renderer>& mr, int32_t property, float value);
    void SetProperty(const Engine::Ref<Engine::Renderer>& mr, int32_t property, const Engine::Ref<Engine::Texture>& value);
    void SetProperty(const Engine::Ref<Engine::Renderer>& mr, int32_t property, Engine::Color value);
    void SetProperty(const Engine::Ref<Engine::Renderer>& mr, int32_t property, Engine::Vector4 value);

private:
    void Init();
    std::vector<Block>& MpbList();
    template <class F>
    void ForEachBlock(const Engine::Ref<Engine::Renderer>& mr, F write);

    std::optional<std::vector<Block>> _mpbList;
    bool _isInit = false;
};

}  // namespace Package::RenderExtension
