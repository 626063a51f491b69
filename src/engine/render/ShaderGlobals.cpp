/*
 * Applies keyword changes and writes global changes to the frame capture's log when one is
 * attached.
 */
#include "engine/render/ShaderGlobals.h"

#include "engine/render/FrameCapture.h"

namespace Engine {

void ShaderGlobals::SetKeyword(int32_t keywordId, bool enabled, GlobalChangeSource source) {
    enabled ? keywords_.Enable(keywordId) : keywords_.Disable(keywordId);
    if (log_) log_->AddGlobalChange({keywordId, true, enabled, source});
}

// Needs log_ to be set; SetValue checks that before calling.
void ShaderGlobals::Log(int32_t id, GlobalChangeSource source) { log_->AddGlobalChange({id, false, false, source}); }

}  // namespace Engine
