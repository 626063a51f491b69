#pragma once
// The engine log: lines of four levels, each with an optional context object.
// Tests read the captured lines; the host prints each line as it is written.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace Engine {

enum class LogLevel { Info, Warning, Error, Exception };
std::string_view EnumName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
    ObjectId context = 0;
};

class Logger {
public:
    void Write(LogLevel level, std::string text, const Object* context = nullptr);

    // Capture keeps every line in memory (tests); the host turns it off.
    void SetCapture(bool capture) { capture_ = capture; }
    void SetSink(std::function<void(const LogLine&)> sink) { sink_ = std::move(sink); }

    const std::vector<LogLine>& Lines() const { return lines_; }
    std::vector<std::string> Texts(LogLevel level) const;
    // Some line contains `text`.
    bool Contains(std::string_view text) const;
    // Some line of that level is exactly `text`.
    bool Has(LogLevel level, std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    std::function<void(const LogLine&)> sink_;
    bool capture_ = true;
};

}  // namespace Engine
