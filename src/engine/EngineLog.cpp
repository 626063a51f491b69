/*
 * Funnels each logging call into Write, which picks the destination at the moment of the call: the
 * current runtime's log if there is one, else standard error. The formatting variants build their
 * text first, so a malformed format string throws FormatError before anything is written.
 */
#include "engine/EngineLog.h"

#include <cstdio>
#include <string>

#include "engine/Errors.h"
#include "engine/Runtime.h"

namespace Engine {

void EngineLog::Write(LogLevel level, std::string_view text, const Object* context) {
    if (auto* runtime = Runtime::TryCurrent()) {
        runtime->Log().Write(level, std::string(text), context);
        return;
    }
    // The context object is dropped on this path. A string_view need not end in a null character,
    // so the lengths are passed as precisions, which printf requires to be int.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(EnumName(level).size()), EnumName(level).data(),
                 static_cast<int>(text.size()), text.data());
}

void EngineLog::Info(std::string_view text, const Object* context) { Write(LogLevel::Info, text, context); }
void EngineLog::Warning(std::string_view text, const Object* context) { Write(LogLevel::Warning, text, context); }
void EngineLog::Error(std::string_view text, const Object* context) { Write(LogLevel::Error, text, context); }
void EngineLog::ExceptionText(std::string_view text, const Object* context) {
    Write(LogLevel::Exception, text, context);
}
void EngineLog::Exception(const std::exception& error, const Object* context) {
    Write(LogLevel::Exception, ExceptionTypeName(error) + ": " + error.what(), context);
}

void EngineLog::InfoFormat(const Object* context, std::string_view format, const FormatArgs& args) {
    Write(LogLevel::Info, Format(format, args), context);
}
void EngineLog::WarningFormat(const Object* context, std::string_view format, const FormatArgs& args) {
    Write(LogLevel::Warning, Format(format, args), context);
}
void EngineLog::ErrorFormat(const Object* context, std::string_view format, const FormatArgs& args) {
    Write(LogLevel::Error, Format(format, args), context);
}

}  // namespace Engine
