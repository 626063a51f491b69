#pragma once
// Static facade over the current runtime's log, the way game code writes to it.
// Without a current runtime the line goes to standard error.
#include <exception>
#include <string_view>

#include "engine/Format.h"
#include "engine/Logger.h"

namespace Engine {

class EngineLog {
public:
    static void Info(std::string_view text, const Object* context = nullptr);
    static void Warning(std::string_view text, const Object* context = nullptr);
    static void Error(std::string_view text, const Object* context = nullptr);
    // "<type name>: <message>"
    static void Exception(const std::exception& error, const Object* context = nullptr);
    static void ExceptionText(std::string_view text, const Object* context = nullptr);

    // Format with arguments, then write.
    static void InfoFormat(const Object* context, std::string_view format, const FormatArgs& args);
    static void WarningFormat(const Object* context, std::string_view format, const FormatArgs& args);
    static void ErrorFormat(const Object* context, std::string_view format, const FormatArgs& args);

    static void Write(LogLevel level, std::string_view text, const Object* context);
};

}  // namespace Engine
