#pragma once
// A port on 127.0.0.1 that refuses every connection until it is opened, then
// relays each connection byte for byte to a server on another loopback port. It
// stands for a content server that is down and comes back at the same address.
//
//   RefusingPort gate;                 // bound, not listening: connects are refused
//   gate.BaseUrl()                     // "http://127.0.0.1:<port>"
//   gate.Open(server.BaseUrl());       // from here on connections reach the server
//
// Every socket wait is bounded; the destructor closes and joins everything.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Kovra::Testing {

class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    int Port() const { return port_; }
    std::string BaseUrl() const;

    // Starts listening and relaying to `targetBaseUrl` ("http://127.0.0.1:<port>").
    void Open(const std::string& targetBaseUrl);
    // Connections relayed so far.
    size_t RelayedCount() const { return relayed_.load(); }

private:
    void AcceptLoop(int targetPort);
    void Relay(int client, int server);

    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<size_t> relayed_{0};
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> relays_;
};

}  // namespace Kovra::Testing
