/*
 * Declares a stateless set of static calls in three severities, so nothing has to be created or
 * set up before logging. The argument types pick the form: a finished message, or a format with
 * Args, either of them with or without a scene object as context. The private helpers build the
 * shared line layout for all of them.
 */
#pragma once
// The tagged log of the shell and the game logic. Every call writes one line to the
// engine log at once: "[<frame>] <color=white>[<tag>]</color> <message>". No level
// switch, no filtering, no buffering.
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Format.h"
#include "engine/Object.h"

namespace Kovra::Common {

// Context is a raw pointer that this class only passes on to the engine log; it neither keeps nor
// frees the object.
class Log {
public:
    using Args = Engine::FormatArgs;
    using Context = const Engine::Object*;

    static void Info(std::string_view tag, std::string_view message);
    static void Info(std::string_view tag, std::string_view message, const Engine::Color& color);
    static void Info(std::string_view tag, std::string_view message, Context context);
    // Only Info takes a colour; it tints the message, while the tag stays white.
    static void Info(std::string_view tag, std::string_view message, Context context, const Engine::Color& color);
    static void Info(std::string_view tag, std::string_view format, const Args& args);
    static void Info(std::string_view tag, std::string_view format, const Engine::Color& color, const Args& args);
    // In the format forms the context comes before the format, whereas in the plain forms it
    // follows the message.
    static void Info(std::string_view tag, Context context, std::string_view format, const Args& args);
    static void Info(std::string_view tag, Context context, std::string_view format, const Engine::Color& color,
                     const Args& args);

    static void Warning(std::string_view tag, std::string_view message);
    static void Warning(std::string_view tag, std::string_view message, Context context);
    static void Warning(std::string_view tag, std::string_view format, const Args& args);
    static void Warning(std::string_view tag, Context context, std::string_view format, const Args& args);

    static void Error(std::string_view tag, std::string_view message);
    static void Error(std::string_view tag, std::string_view message, Context context);
    static void Error(std::string_view tag, std::string_view format, const Args& args);
    static void Error(std::string_view tag, Context context, std::string_view format, const Args& args);

private:
    // Expects colour text ready for a colour tag, such as the "#RRGGBB" that ToHexColor returns;
    // empty leaves the message uncoloured.
    static std::string GetLogString(std::string_view tag, std::string_view message, std::string_view colorText);
    static std::string GetLogString(std::string_view tag, std::string_view message);
    static std::string ToHexColor(const Engine::Color& color);
};

}  // namespace Kovra::Common
