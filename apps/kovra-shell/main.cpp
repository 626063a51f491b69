// The host program: runs the shell inside the engine, paced to the wall clock.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "core/AppEntrySettings.h"
#include "core/AppSettings.h"
#include "core/Log.h"
#include "engine/BuiltinResources.h"
#include "engine/Runtime.h"

namespace {

int Usage(const char* message) {
    std::fprintf(stderr, "kovra-shell: %s\nusage: kovra-shell demo [--data DIR]\n", message);
    return 1;
}

std::unique_ptr<Engine::Runtime> MakeRuntime(const std::filesystem::path& appDir, const std::filesystem::path& dataDir) {
    Engine::RuntimeOptions options;
    options.appDir = appDir;
    options.captureLog = false;
    std::vector<std::string> early;
    options.prefs = std::make_unique<Engine::FilePrefs>(dataDir / "prefs.json",
                                                        [&](const std::string& line) { early.push_back(line); });
    auto runtime = std::make_unique<Engine::Runtime>(std::move(options));
    runtime->Log().SetSink([](const Engine::LogLine& line) {
        std::cout << "[" << Engine::EnumName(line.level) << "] " << line.text << "\n" << std::flush;
    });
    for (const auto& line : early) runtime->Log().Write(Engine::LogLevel::Warning, line);
    return runtime;
}

int RunDemo(const std::filesystem::path& dataDir) {
    auto runtime = MakeRuntime(KOVRA_DEMO_APP_DIR, dataDir);
    auto boot = Engine::BuiltinResources::Load<Engine::SceneAsset>("BootScene");
    if (!boot) {
        std::fprintf(stderr, "kovra-shell: the demo application has no boot scene\n");
        return 1;
    }
    runtime->LoadScene(*boot);

    auto& settings = Kovra::AppSettings::Instance();
    settings.SetAppEntrySettings(AppEntrySettings::ForApk());
    using Kovra::Common::Log;
    const auto flag = [](bool b) { return b ? "True" : "False"; };
    Log::Info("AppSettings", std::string("EnableSdk = ") + flag(settings.EnableSdk()));
    Log::Info("AppSettings", std::string("EnableGM = ") + flag(settings.EnableGM()));
    Log::Info("AppSettings", std::string("SimulationCharge = ") + flag(settings.SimulationCharge()));
    for (const auto& root : runtime->RootObjects()) Log::Info("BootScene", "root object " + root->Path());

    const auto frame = std::chrono::microseconds(16667);
    for (int i = 0; i < 3; ++i) {
        runtime->Tick(1.0 / 60);
        std::this_thread::sleep_for(frame);
    }
    std::cout << "The start-up sequence is not built yet: the demo stops after the boot scene.\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage("missing command");
    if (args[0] == "demo") {
        std::filesystem::path data = "build/demo/data";
        for (size_t i = 1; i < args.size(); ++i) {
            if (args[i] == "--data" && i + 1 < args.size()) data = args[++i];
            else return Usage(("unknown option " + args[i]).c_str());
        }
        return RunDemo(data);
    }
    return Usage(("unknown command " + args[0]).c_str());
}
