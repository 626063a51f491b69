#pragma once
// The pipeline's pool of command buffers, one per runtime. Get hands out a cleared
// buffer under the given name (a free one of that name when there is one); Release clears it and takes it back. A buffer still
// out when a camera ends is a checker violation; releasing one twice throws.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/RuntimeService.h"
#include "engine/render/CommandBuffer.h"

namespace Engine {

class CommandBufferPool : public RuntimeService {
public:
    explicit CommandBufferPool(Runtime& runtime) : RuntimeService(runtime) {}
    unsigned Phases() const override { return 0; }

    // The current runtime's pool.
    static Ref<CommandBuffer> Get(std::string_view name = {});
    static void Release(const Ref<CommandBuffer>& buffer);
    static CommandBufferPool& Current();

    Ref<CommandBuffer> Take(std::string_view name);
    void Return(const Ref<CommandBuffer>& buffer);
    int32_t Outstanding() const { return outstanding_; }
    size_t Size() const { return all_.size(); }

private:
    std::vector<Ref<CommandBuffer>> free_;
    std::vector<CommandBuffer*> all_;
    int32_t outstanding_ = 0;
};

}  // namespace Engine
