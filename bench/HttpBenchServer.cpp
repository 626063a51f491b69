// The benchmark's HTTP server, run as a process of its own so that its threads
// do not share the client's core: the loopback test server with a pool of 64
// threads and keep-alive, answering every POST to /post with a small JSON text.
// Prints "port <n>" on a line of its own, then serves until its standard input
// closes (the benchmark holds the other end).
#include <cstdio>
#include <iostream>
#include <string>

#include "support/LoopbackServer.h"

int main() {
    Kovra::Testing::LoopbackOptions options;
    options.threads = 64;
    options.keepAlive = true;
    options.keepAliveRequests = 100000;
    options.captureRequests = false;
    Kovra::Testing::LoopbackServer server(options);
    server.Reply("/post", {200, R"({"code":0,"error_msg":""})", "application/json"});
    std::printf("port %d\n", server.Port());
    std::fflush(stdout);
    std::string ignored;
    while (std::getline(std::cin, ignored)) {
    }
    server.Stop();
    return 0;
}
