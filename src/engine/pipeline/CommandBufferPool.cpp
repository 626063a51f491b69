/*
 * Lends command buffers by name and takes them back, with the static calls forwarded to the
 * current runtime's pool. The free list owns the buffers that wait for reuse, while a second list
 * of raw pointers remembers each buffer the pool created, so that Return can tell its own from
 * foreign ones.
 */
#include "engine/pipeline/CommandBufferPool.h"

#include <algorithm>

#include "engine/Errors.h"
#include "engine/Runtime.h"

namespace Engine {

CommandBufferPool& CommandBufferPool::Current() {
    return Runtime::Current().Service<CommandBufferPool>();
}
Ref<CommandBuffer> CommandBufferPool::Get(std::string_view name) { return Current().Take(name); }
void CommandBufferPool::Release(const Ref<CommandBuffer>& buffer) { Current().Return(buffer); }

Ref<CommandBuffer> CommandBufferPool::Take(std::string_view name) {
    Ref<CommandBuffer> buffer;
    // Free buffers are kept under their names, so a warm pool neither renames nor allocates;
    // the pool grows to about one buffer per name in use.
    auto named = std::find_if(free_.rbegin(), free_.rend(), [&](const Ref<CommandBuffer>& b) { return b->Name() == name; });
    if (named != free_.rend()) {
        buffer = std::move(*named);
        // The base of a reverse iterator lies one element after the one it refers to, so stepping
        // on once first makes it point at the match itself.
        free_.erase(std::next(named).base());
    } else {
        buffer = CommandBuffer::Create(std::string(name));
        all_.push_back(buffer.Get());
    }
    ++outstanding_;
    return buffer;
}

void CommandBufferPool::Return(const Ref<CommandBuffer>& buffer) {
    // All checks come before the first change, so a rejected release leaves the pool and the count
    // as they were.
    if (!buffer) throw ArgumentNullError("command buffer");
    if (std::find(all_.begin(), all_.end(), buffer.Get()) == all_.end())
        throw InvalidOperationError("the command buffer \"" + buffer->Name() + "\" does not come from the pool");
    for (const auto& f : free_)
        if (f == buffer) throw InvalidOperationError("the command buffer \"" + buffer->Name() + "\" was already released");
    // Cleared on the way in, which lets Take hand out a free buffer without clearing it.
    buffer->Clear();
    free_.push_back(buffer);
    --outstanding_;
}

}  // namespace Engine
