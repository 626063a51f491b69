#pragma once
// The global shader state of one runtime: enabled global keywords and global
// values. Direct calls (Shader::SetGlobal...) change it at once; commands change
// it when the render context executes them. With the capture on, every change
// is also logged in the frame capture's globals log.
#include <cstdint>

#include "engine/render/PropertySheet.h"

namespace Engine {

class FrameCapture;

enum class GlobalChangeSource : int32_t { Direct, Command };

class ShaderGlobals {
public:
    const PropertySheet& Values() const { return values_; }
    const KeywordSet& Keywords() const { return keywords_; }
    bool IsKeywordEnabled(int32_t keywordId) const { return keywords_.IsEnabled(keywordId); }

    void SetKeyword(int32_t keywordId, bool enabled, GlobalChangeSource source);
    template <class T>
    void SetValue(int32_t id, T&& value, GlobalChangeSource source) {
        values_.Set(id, std::forward<T>(value));
        if (log_) Log(id, source);
    }

    // Set by the graphics service while the capture is on.
    void SetLog(FrameCapture* capture) { log_ = capture; }

private:
    void Log(int32_t id, GlobalChangeSource source);

    PropertySheet values_;
    KeywordSet keywords_;
    FrameCapture* log_ = nullptr;
};

}  // namespace Engine
