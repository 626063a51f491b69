#include "ProgressLine.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "update/UIUpdate.h"

namespace Kovra::Host {

namespace {
constexpr int kBarWidth = 30;
}

ProgressLine::ProgressLine()
    : terminal_(isatty(STDERR_FILENO) == 1), stdoutTerminal_(isatty(STDOUT_FILENO) == 1) {}

void ProgressLine::Update() {
    if (!terminal_) return;
    const auto& screen = Kovra::UI::UIUpdate::Instance();
    if (!screen || !screen->IsProgressShown()) return Finish();
    Draw(screen->ProgressValue(), screen->ProgressTextValue());
}

void ProgressLine::Draw(float value, const std::string& text) {
    const float clamped = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    const int filled = static_cast<int>(clamped * kBarWidth + 0.5f);
    std::string line = "\r[" + std::string(filled, '#') + std::string(kBarWidth - filled, '.') + "] " +
                       std::to_string(static_cast<int>(clamped * 100 + 0.5f)) + "% " + text + "\x1b[K";
    if (line == last_) return;
    last_ = line;
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    drawn_ = true;
}

void ProgressLine::Clear() {
    // Only output to the same terminal would land on the drawn line.
    if (!drawn_ || !stdoutTerminal_) return;
    std::fputs("\r\x1b[K", stderr);
    std::fflush(stderr);
    drawn_ = false;
    last_.clear();
}

void ProgressLine::Finish() {
    if (!drawn_) return;
    std::fputs("\n", stderr);
    std::fflush(stderr);
    drawn_ = false;
    last_.clear();
}

}  // namespace Kovra::Host
