// kovra-devserver: the version server, the content server and the game server's echo
// on 127.0.0.1, as one program. It prints "listening on http://127.0.0.1:PORT" first,
// then one line per answered request, and runs until it is interrupted.
#include <signal.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "DevServer.h"
#include "RequestLine.h"

namespace {

constexpr const char* kUsage =
    "usage: kovra-devserver --app DIR --root DIR --answer FILE [--port P] [--rate KIB_PER_SECOND]\n";

int Usage(const std::string& message) {
    std::fprintf(stderr, "kovra-devserver: %s\n%s", message.c_str(), kUsage);
    return 1;
}

std::optional<long long> ParseNumber(const std::string& text) {
    try {
        size_t used = 0;
        const long long value = std::stoll(text, &used);
        if (used != text.size() || value < 0) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    Kovra::DevTools::DevServerOptions options;
    std::optional<std::string> answerFile;
    bool haveApp = false, haveRoot = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (i + 1 >= args.size()) return Usage("missing value after " + a);
        const std::string& value = args[++i];
        if (a == "--app") {
            options.app = value;
            haveApp = true;
        } else if (a == "--root") {
            options.root = value;
            haveRoot = true;
        } else if (a == "--answer") {
            answerFile = value;
        } else if (a == "--port") {
            auto port = ParseNumber(value);
            if (!port || *port > 65535) return Usage("--port takes a port number");
            options.port = static_cast<int>(*port);
        } else if (a == "--rate") {
            auto rate = ParseNumber(value);
            if (!rate || *rate == 0) return Usage("--rate takes a positive number of KiB per second");
            options.rateBytesPerSecond = static_cast<uint64_t>(*rate) * 1024;
        } else {
            return Usage("unknown option " + a);
        }
    }
    if (!haveApp || !haveRoot || !answerFile) return Usage("--app, --root and --answer are required");
    std::ifstream in(*answerFile, std::ios::binary);
    if (!in) return Usage("cannot read the answer file " + *answerFile);
    options.answer.assign(std::istreambuf_iterator<char>(in), {});

    // Interrupts are taken by sigwait below, never by a server thread.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        Kovra::DevTools::DevServer server(options, [](const Kovra::DevTools::ServedRequest& served) {
            std::cout << Kovra::DevTools::RequestLine(served) << std::endl;
        });
        std::cout << "listening on " << server.BaseUrl() << std::endl;
        int signal = 0;
        sigwait(&stopSignals, &signal);
    } catch (const Kovra::DevTools::DevServerError& e) {
        std::fprintf(stderr, "kovra-devserver: %s\n", e.what());
        return 1;
    }
    return 0;
}
