#include "Host.h"

#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DeviceFile.h"
#include "ProgressLine.h"
#include "engine/EngineLog.h"
#include "engine/Json.h"
#include "engine/Runtime.h"
#include "engine/assets/PackageSystem.h"
#include "engine/hotupdate/HotUpdateRuntime.h"
#include "engine/java/SimulatedChannelSdk.h"
#include "startup/UIAotMsgBox.h"

namespace Kovra::Host {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int64_t kFramesAfterEntry = 30;
constexpr std::string_view kBootScene = "BootScene";
constexpr std::string_view kTrackPrefix = "[track] ";

volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) { stopSignal = signal; }

// One output line: line breaks inside a text are written as \n and \r.
void PrintLine(const std::string& text) {
    std::string line;
    line.reserve(text.size() + 1);
    for (char c : text) {
        if (c == '\n') line += "\\n";
        else if (c == '\r') line += "\\r";
        else line += c;
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

std::string LogLineText(const Engine::LogLine& line) {
    // The simulated SDK's tracked events are lines of their own kind.
    if (line.level == Engine::LogLevel::Info && line.text.starts_with(kTrackPrefix)) return line.text;
    return "[" + std::string(Engine::EnumName(line.level)) + "] " + line.text;
}

// The game logic the editor has built in, named by editor/EditorSettings.json.
void LoadEditorGameLogic(Engine::Runtime& runtime, const std::filesystem::path& app) {
    const auto file = app / "editor" / "EditorSettings.json";
    std::ifstream in(file, std::ios::binary);
    auto json = in ? Engine::TryParseJson(std::string(std::istreambuf_iterator<char>(in), {})) : std::nullopt;
    std::string library;
    if (!json || !Engine::JsonRead(*json, "GameLogicLibrary", library) || library.empty()) {
        Engine::EngineLog::Error("load hotfix dll failed. " + file.string() + " names no \"GameLogicLibrary\"");
        return;
    }
    std::filesystem::path path(library);
    if (path.is_relative()) path = app / path;
    if (auto error = runtime.Service<Engine::HotUpdateRuntime>().LoadCodeFromFile(path.string()))
        Engine::EngineLog::Error("load hotfix dll failed. " + *error);
}

// Some component of the objects the entry scene brought (those not kept from the
// boot scene) has run its start.
bool EntrySceneStarted(const Engine::Runtime& runtime) {
    std::function<bool(const Engine::SceneObject&)> started = [&](const Engine::SceneObject& object) {
        for (const auto& c : object.Components())
            if (c->HasStarted()) return true;
        for (const auto& child : object.Children())
            if (started(*child)) return true;
        return false;
    };
    for (const auto& root : runtime.RootObjects())
        if (!root->KeptAcrossLoads() && !root->IsDestroyed() && started(*root)) return true;
    return false;
}

long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class Run {
public:
    explicit Run(const HostOptions& options) : options_(options) {}

    int Start() {
        Engine::RuntimeOptions runtimeOptions;
        try {
            if (options_.deviceFile) ReadDeviceFile(*options_.deviceFile, runtimeOptions.app, runtimeOptions.device);
        } catch (const DeviceFileError& e) {
            std::fprintf(stderr, "kovra-shell: %s\n", e.what());
            return kUsageError;
        }
        std::error_code ec;
        if (!std::filesystem::is_directory(options_.app / "builtin", ec)) {
            std::fprintf(stderr, "kovra-shell: %s is not an application folder (it has no builtin/)\n",
                         options_.app.string().c_str());
            return kUsageError;
        }
        std::filesystem::create_directories(options_.data, ec);
        if (ec) {
            std::fprintf(stderr, "kovra-shell: cannot make the data folder %s: %s\n", options_.data.string().c_str(),
                         ec.message().c_str());
            return kUsageError;
        }
        runtimeOptions.app.isEditor = options_.editor;
        runtimeOptions.appDir = options_.app;
        runtimeOptions.captureLog = false;
        std::vector<std::string> early;
        runtimeOptions.prefs = std::make_unique<Engine::FilePrefs>(
            options_.data / "prefs.json", [&early](const std::string& warning) { early.push_back(warning); });
        runtime_ = std::make_unique<Engine::Runtime>(std::move(runtimeOptions));
        auto& runtime = *runtime_;
        runtime.Log().SetSink([this](const Engine::LogLine& line) { Print(LogLineText(line)); });
        for (const auto& warning : early) runtime.Log().Write(Engine::LogLevel::Warning, warning);
        runtime.SetOpenURLHook([this](const std::string& address) { Print("[open-url] " + address); });
        runtime.Service<Engine::Assets::PackageSystem>().SetCacheRoot(options_.data / "packages");
        // The editor has no channel SDK; a device build's Java side is simulated.
        if (!options_.editor) Engine::SimulatedChannelSdk::Install(runtime);
        if (options_.beforeStart) options_.beforeStart(runtime);

        if (options_.editor) LoadEditorGameLogic(runtime, options_.app);
        auto boot = runtime.Builtin().Load<Engine::SceneAsset>(std::string(kBootScene));
        if (!boot) {
            std::fprintf(stderr, "kovra-shell: %s has no builtin/%s.scene.json\n", options_.app.string().c_str(),
                         std::string(kBootScene).c_str());
            return kUsageError;
        }
        runtime.LoadScene(*boot);
        return Loop();
    }

private:
    // A line of standard output; a progress line on the same terminal makes way for it.
    void Print(const std::string& text) {
        progress_.Clear();
        PrintLine(text);
    }

    int Loop() {
        auto& runtime = *runtime_;
        const auto frameTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options_.dt));
        const auto first = Clock::now();
        auto frameStart = first;
        double elapsed = options_.dt;
        for (int64_t frame = 1;; ++frame) {
            runtime.Tick(elapsed);
            if (runtime.HasQuit()) {
                progress_.Finish();
                Print("[quit]");
                return Finish(kQuit, false);
            }
            WatchBox(frame);
            progress_.Update();
            if (!entryFrame_ && runtime.ActiveSceneName() != kBootScene && EntrySceneStarted(runtime)) {
                entryFrame_ = frame;
                entryWall_ = Clock::now() - first;
                progress_.Finish();
                Print("[entry] " + runtime.ActiveSceneName() + " started");
            }
            if (entryFrame_ && frame >= *entryFrame_ + kFramesAfterEntry) return Finish(kEnteredGame, true);
            if (options_.maxFrames && frame >= *options_.maxFrames)
                return Finish(entryFrame_ ? kEnteredGame : kNoEntry, true);
            if (stopSignal) return Finish(128 + stopSignal, true);

            std::this_thread::sleep_until(frameStart + frameTime);
            const auto now = Clock::now();
            elapsed = std::chrono::duration<double>(now - frameStart).count();
            frameStart = now;
        }
    }

    // Shows the player's view of the message box, and taps confirm when asked to.
    void WatchBox(int64_t frame) {
        auto box = UIAotMsgBox::Instance;
        if (!box) return;
        if (box->ShowCount() != shownCount_) {
            shownCount_ = box->ShowCount();
            progress_.Finish();
            Print("[box] " + box->TitleText() + " | " + box->ContentText());
            if (options_.confirmAfter) confirmAt_ = frame + *options_.confirmAfter;
        }
        if (confirmAt_ && frame >= *confirmAt_) {
            confirmAt_.reset();
            box->Confirm();
        }
    }

    // Ends the application the way closing it does (quit callbacks, preferences saved).
    int Finish(int status, bool closeApplication) {
        progress_.Finish();
        if (closeApplication && !runtime_->HasQuit()) {
            runtime_->RequestQuit();
            runtime_->Tick(options_.dt);
        }
        if (options_.stats) {
            if (entryFrame_)
                std::fprintf(stderr, "startup: frames_to_entry=%lld wall_ms_to_entry=%.1f peak_rss_kib=%ld\n",
                             static_cast<long long>(*entryFrame_),
                             std::chrono::duration<double, std::milli>(entryWall_).count(), PeakResidentKiB());
            else
                std::fprintf(stderr, "startup: no entry scene; peak_rss_kib=%ld\n", PeakResidentKiB());
        }
        runtime_.reset();
        return status;
    }

    const HostOptions& options_;
    // Before the runtime, whose log may still write while it goes.
    ProgressLine progress_;
    std::unique_ptr<Engine::Runtime> runtime_;
    int shownCount_ = 0;
    std::optional<int64_t> confirmAt_;
    std::optional<int64_t> entryFrame_;
    Clock::duration entryWall_{};
};

}  // namespace

int RunHost(const HostOptions& options) {
    struct sigaction action {};
    action.sa_handler = &OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    Run run(options);
    return run.Start();
}

}  // namespace Kovra::Host
