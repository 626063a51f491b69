/*
 * Keeps a count and a boolean in step, so that several users can share one texture request and one
 * release does not switch it off for the rest.
 */
#include "render/TextureRequestCounts.h"

namespace Core {

using namespace Engine;

void TextureRequestCounts::Add(const Ref<PipelineCameraData>& data) {
    if (!data) return;
    ++counts_[data->Id()];
    (*data).*flag_ = true;
}

void TextureRequestCounts::Remove(const Ref<PipelineCameraData>& data) {
    if (data.IsNone()) return;
    if (!data) {
        counts_.erase(data->Id());
        return;
    }
    if (auto it = counts_.find(data->Id()); it != counts_.end()) {
        // A count of 2 drops to 1 and the flag stays set; a count of 1 loses its entry and the
        // flag is cleared below.
        if (it->second - 1 >= 1) {
            --it->second;
            return;
        }
        counts_.erase(it);
    }
    (*data).*flag_ = false;
}

int32_t TextureRequestCounts::Count(const Ref<PipelineCameraData>& data) const {
    if (data.IsNone()) return 0;
    auto it = counts_.find(data->Id());
    return it == counts_.end() ? 0 : it->second;
}

bool TextureRequestCounts::HasEntry(const Ref<PipelineCameraData>& data) const {
    return !data.IsNone() && counts_.count(data->Id()) > 0;
}

}  // namespace Core
