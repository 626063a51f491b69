// kovra-shell: the host program. It runs the shell inside the engine the way a
// device does (run), or the whole demo against its own servers (demo).
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "DevServer.h"
#include "Host.h"
#include "core/AppConst.h"
#include "engine/Runtime.h"

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  kovra-shell run --app DIR --data DIR [--editor] [--device FILE] [--dt SECONDS]\n"
    "                  [--max-frames N] [--confirm-after FRAMES] [--stats]\n"
    "  kovra-shell demo [--data DIR] [--stats]\n";

// The demo never waits for good: it confirms a box and gives up after a minute.
constexpr int64_t kDemoMaxFrames = 60 * 60;
constexpr int64_t kDemoConfirmAfter = 3 * 60;

int Usage(const std::string& message) {
    std::fprintf(stderr, "kovra-shell: %s\n%s", message.c_str(), kUsage);
    return Kovra::Host::kUsageError;
}

std::optional<int64_t> ParseCount(const std::string& text) {
    try {
        size_t used = 0;
        const long long value = std::stoll(text, &used);
        if (used != text.size() || value < 0) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<double> ParseSeconds(const std::string& text) {
    try {
        size_t used = 0;
        const double value = std::stod(text, &used);
        if (used != text.size() || !(value > 0) || value > 10) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

int Run(const std::vector<std::string>& args) {
    Kovra::Host::HostOptions options;
    bool haveApp = false, haveData = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--editor") {
            options.editor = true;
            continue;
        }
        if (a == "--stats") {
            options.stats = true;
            continue;
        }
        static const std::vector<std::string> kValued = {"--app", "--data", "--device", "--dt", "--max-frames",
                                                         "--confirm-after"};
        if (std::find(kValued.begin(), kValued.end(), a) == kValued.end()) return Usage("unknown option " + a);
        if (i + 1 >= args.size()) return Usage("missing value after " + a);
        const std::string& value = args[++i];
        if (a == "--app") {
            options.app = value;
            haveApp = true;
        } else if (a == "--data") {
            options.data = value;
            haveData = true;
        } else if (a == "--device") {
            options.deviceFile = value;
        } else if (a == "--dt") {
            auto dt = ParseSeconds(value);
            if (!dt) return Usage("--dt takes a number of seconds above 0 and at most 10");
            options.dt = *dt;
        } else if (a == "--max-frames") {
            auto frames = ParseCount(value);
            if (!frames || *frames == 0) return Usage("--max-frames takes a positive whole number");
            options.maxFrames = *frames;
        } else {
            auto frames = ParseCount(value);
            if (!frames) return Usage("--confirm-after takes a whole number of frames");
            options.confirmAfter = *frames;
        }
    }
    if (!haveApp || !haveData) return Usage("run needs --app and --data");
    return Kovra::Host::RunHost(options);
}

int Demo(const std::vector<std::string>& args) {
    Kovra::Host::HostOptions options;
    options.app = KOVRA_DEMO_APP_DIR;
    options.data = "build/demo/data";
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--stats") options.stats = true;
        else if (args[i] == "--data" && i + 1 < args.size()) options.data = args[++i];
        else return Usage("unknown option " + args[i]);
    }
    std::ifstream in(KOVRA_DEMO_ANSWER, std::ios::binary);
    if (!in) return Usage(std::string("the demo is not built: no ") + KOVRA_DEMO_ANSWER);
    Kovra::DevTools::DevServerOptions serverOptions;
    serverOptions.app = options.app;
    serverOptions.root = KOVRA_DEMO_CDN_DIR;
    serverOptions.answer.assign(std::istreambuf_iterator<char>(in), {});
    try {
        Kovra::DevTools::DevServer server(serverOptions);
        const std::string base = server.BaseUrl();
        std::fprintf(stderr, "demo: version, content and game servers on %s; data in %s\n", base.c_str(),
                     options.data.string().c_str());
        // The stored override a tester uses to point a build at another version server.
        options.beforeStart = [base](Engine::Runtime& runtime) {
            runtime.Prefs().SetString(Kovra::AppConst::PlayerPrefKeys::VERSION_SERVER_URL, base + "/version");
        };
        options.maxFrames = kDemoMaxFrames;
        options.confirmAfter = kDemoConfirmAfter;
        const int status = Kovra::Host::RunHost(options);
        std::fprintf(stderr, "demo: the content server sent %d package files (%llu bytes); exit status %d\n",
                     server.FilesSent(), static_cast<unsigned long long>(server.FileBytesSent()), status);
        return status;
    } catch (const Kovra::DevTools::DevServerError& e) {
        std::fprintf(stderr, "kovra-shell: the demo servers cannot start: %s\n", e.what());
        return Kovra::Host::kUsageError;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage("missing command");
    if (args[0] == "run") return Run(args);
    if (args[0] == "demo") return Demo(args);
    return Usage("unknown command " + args[0]);
}
