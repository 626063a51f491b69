#pragma once
// One run of the shell inside the engine, the way a device runs it: the boot scene
// from the application folder, preferences and the package cache in the data folder,
// the simulated channel SDK (not in the editor), frames paced to the wall clock.
//
// Standard output, one line each: every engine log line as "[info] text",
// "[warning] text", "[error] text" or "[exception] text" (line breaks inside a text
// written as \n); "[track] <json>" for each event the simulated SDK tracks;
// "[box] <title> | <content>" when the message box is shown; "[open-url] <address>";
// "[quit]" when the application quits; "[entry] <scene> started" once the first
// component of the scene that replaced the boot scene has run its start. Standard
// error, when it is a terminal: the update screen's progress on one line.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace Engine {
class Runtime;
}

namespace Kovra::Host {

struct HostOptions {
    std::filesystem::path app;   // builtin/, raw/, editor/
    std::filesystem::path data;  // prefs.json and the package cache packages/
    bool editor = false;
    std::optional<std::filesystem::path> deviceFile;
    // Each frame lasts at least this long and passes the time it took.
    double dt = 1.0 / 60;
    std::optional<int64_t> maxFrames;
    // A shown message box is confirmed this many frames after it is shown.
    std::optional<int64_t> confirmAfter;
    // At the end, one line on standard error: frames and wall time to the entry scene, peak memory.
    bool stats = false;
    // Runs once the runtime exists, before the boot scene loads.
    std::function<void(Engine::Runtime&)> beforeStart;
};

enum ExitStatus : int {
    kEnteredGame = 0,     // thirty frames after the entry scene started
    kUsageError = 1,
    kNoEntry = 2,         // the frame limit passed first
    kQuit = 3,            // the application quit
};

// Runs until one of the exit statuses applies (or SIGINT/SIGTERM: 128 + the signal).
int RunHost(const HostOptions& options);

}  // namespace Kovra::Host
