/*
 * Turns the logging calls into single lines for the engine log. Every overload first builds its
 * text through GetLogString, which adds the frame number and tag, and then hands it to the engine
 * call of the same severity. The plain forms pass finished text; the forms with Args pass a format
 * whose placeholders the engine still has to fill. An overload without a context object either
 * calls the engine's short form or passes null.
 */
#include "core/Log.h"

#include "engine/EngineClock.h"
#include "engine/EngineLog.h"
#include "engine/Text.h"

namespace Kovra::Common {

using Engine::EngineLog;

// With tag "Net", message "up", colour "#FF0000" and frame 12 the result is "[12]
// <color=white>[Net]</color> <color=#FF0000>up</color>".
std::string Log::GetLogString(std::string_view tag, std::string_view message, std::string_view colorText) {
    std::string text(message);
    // Empty colour text means no colour, so the message goes in without a tag pair around it.
    if (!colorText.empty()) text = "<color=" + std::string(colorText) + ">" + text + "</color>";
    // The message is an argument of this format and not part of it, so its own placeholders come
    // through untouched for the engine to fill later.
    return Engine::Format("[{0}] <color=white>[{1}]</color> {2}", Engine::Time::FrameCount(), tag, text);
}

std::string Log::GetLogString(std::string_view tag, std::string_view message) { return GetLogString(tag, message, {}); }

// Colour (1, 0.5, 0) gives 255, 127 (from 127.5) and 0, hence "#FF7F00". Channels are not clamped
// here: 2.0 would give 510, which needs three hex digits, so callers should stay within 0 to 1.
std::string Log::ToHexColor(const Engine::Color& color) {
    // Channels are scaled in single precision and truncated toward zero; alpha is not printed.
    return Engine::Format("#{0:X2}{1:X2}{2:X2}", Engine::TruncToInt32(color.r * 255.0f),
                          Engine::TruncToInt32(color.g * 255.0f), Engine::TruncToInt32(color.b * 255.0f));
}

void Log::Info(std::string_view tag, std::string_view message) { EngineLog::Info(GetLogString(tag, message)); }
void Log::Info(std::string_view tag, std::string_view message, const Engine::Color& color) {
    EngineLog::Info(GetLogString(tag, message, ToHexColor(color)));
}
void Log::Info(std::string_view tag, std::string_view message, Context context) {
    EngineLog::Info(GetLogString(tag, message), context);
}
void Log::Info(std::string_view tag, std::string_view message, Context context, const Engine::Color& color) {
    EngineLog::Info(GetLogString(tag, message, ToHexColor(color)), context);
}
// The format forms put frame and tag around the unformatted format; the engine fills it in.
void Log::Info(std::string_view tag, std::string_view format, const Args& args) {
    // The tag is now part of the format string as well, so braces in a tag would be read as
    // placeholders.
    EngineLog::InfoFormat(nullptr, GetLogString(tag, format), args);
}
void Log::Info(std::string_view tag, std::string_view format, const Engine::Color& color, const Args& args) {
    EngineLog::InfoFormat(nullptr, GetLogString(tag, format, ToHexColor(color)), args);
}
void Log::Info(std::string_view tag, Context context, std::string_view format, const Args& args) {
    EngineLog::InfoFormat(context, GetLogString(tag, format), args);
}
void Log::Info(std::string_view tag, Context context, std::string_view format, const Engine::Color& color,
               const Args& args) {
    EngineLog::InfoFormat(context, GetLogString(tag, format, ToHexColor(color)), args);
}

void Log::Warning(std::string_view tag, std::string_view message) { EngineLog::Warning(GetLogString(tag, message)); }
void Log::Warning(std::string_view tag, std::string_view message, Context context) {
    EngineLog::Warning(GetLogString(tag, message), context);
}
void Log::Warning(std::string_view tag, std::string_view format, const Args& args) {
    EngineLog::WarningFormat(nullptr, GetLogString(tag, format), args);
}
void Log::Warning(std::string_view tag, Context context, std::string_view format, const Args& args) {
    EngineLog::WarningFormat(context, GetLogString(tag, format), args);
}

void Log::Error(std::string_view tag, std::string_view message) { EngineLog::Error(GetLogString(tag, message)); }
void Log::Error(std::string_view tag, std::string_view message, Context context) {
    EngineLog::Error(GetLogString(tag, message), context);
}
void Log::Error(std::string_view tag, std::string_view format, const Args& args) {
    EngineLog::ErrorFormat(nullptr, GetLogString(tag, format), args);
}
void Log::Error(std::string_view tag, Context context, std::string_view format, const Args& args) {
    EngineLog::ErrorFormat(context, GetLogString(tag, format), args);
}

}  // namespace Kovra::Common
