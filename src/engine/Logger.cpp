/*
 * Builds a line for each message, passes it to the sink if one is set, and stores it while capture
 * is on. The queries scan only stored lines, so they miss what was written with capture off.
 */
#include "engine/Logger.h"

#include <algorithm>

namespace Engine {

std::string_view EnumName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    // Reached only by a value outside the four enumerators.
    return {};
}

void Logger::Write(LogLevel level, std::string text, const Object* context) {
    // Keeps the context's id, not a pointer, so a line may outlive its object; 0 means no context.
    LogLine line{level, std::move(text), context ? context->Id() : 0};
    // The sink must run first, since storing moves the line away.
    if (sink_) sink_(line);
    if (capture_) lines_.push_back(std::move(line));
}

std::vector<std::string> Logger::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.level == level) out.push_back(l.text);
    return out;
}

// Empty text matches as soon as one line is stored.
bool Logger::Contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

bool Logger::Has(LogLevel level, std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

size_t Logger::Count(LogLevel level) const {
    return static_cast<size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace Engine
