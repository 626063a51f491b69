#pragma once
// Requests on one texture flag of per-camera data, counted per camera data. The
// flag is set while a count exists; the last release clears it. Releasing data
// that has no entry clears the flag too; releasing data whose object is gone only
// drops its entry. Entries are keyed by object id, so a destroyed camera's entry
// can still be found.
#include <cstdint>
#include <unordered_map>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/pipeline/PipelineCameraData.h"

namespace Core {

class TextureRequestCounts {
public:
    explicit TextureRequestCounts(bool Engine::PipelineCameraData::*flag) : flag_(flag) {}

    void Add(const Engine::Ref<Engine::PipelineCameraData>& data);
    void Remove(const Engine::Ref<Engine::PipelineCameraData>& data);
    // 0 when there is no entry.
    int32_t Count(const Engine::Ref<Engine::PipelineCameraData>& data) const;
    bool HasEntry(const Engine::Ref<Engine::PipelineCameraData>& data) const;
    size_t Size() const { return counts_.size(); }

private:
    bool Engine::PipelineCameraData::*flag_;
    std::unordered_map<Engine::ObjectId, int32_t> counts_;
};

}  // namespace Core
