#include "support/RefusingPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace Kovra::Testing {

namespace {

constexpr int kPollMillis = 50;

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

int PortOf(const std::string& baseUrl) {
    const size_t colon = baseUrl.rfind(':');
    if (colon == std::string::npos) throw std::invalid_argument("refusing port: no port in " + baseUrl);
    return std::stoi(baseUrl.substr(colon + 1));
}

// Writes all of `size` bytes; false when the peer has gone.
bool SendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        data += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

}  // namespace

RefusingPort::RefusingPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) throw std::runtime_error("refusing port: socket failed");
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    // Bound but not listening: the kernel answers every connect with a reset.
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd_);
        throw std::runtime_error("refusing port: cannot bind on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
}

RefusingPort::~RefusingPort() {
    stopping_ = true;
    if (acceptor_.joinable()) acceptor_.join();
    std::vector<std::thread> relays;
    {
        std::lock_guard lock(mutex_);
        relays.swap(relays_);
    }
    for (auto& relay : relays) relay.join();
    ::close(fd_);
}

std::string RefusingPort::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void RefusingPort::Open(const std::string& targetBaseUrl) {
    if (acceptor_.joinable()) return;
    const int target = PortOf(targetBaseUrl);
    if (::listen(fd_, 128) != 0) throw std::runtime_error("refusing port: listen failed");
    acceptor_ = std::thread([this, target] { AcceptLoop(target); });
}

void RefusingPort::AcceptLoop(int targetPort) {
    while (!stopping_) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, kPollMillis) <= 0) continue;
        const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = Loopback(targetPort);
        if (server < 0 || ::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            if (server >= 0) ::close(server);
            ::close(client);
            continue;
        }
        ++relayed_;
        std::lock_guard lock(mutex_);
        relays_.emplace_back([this, client, server] { Relay(client, server); });
    }
}

void RefusingPort::Relay(int client, int server) {
    char buffer[16 * 1024];
    bool open = true;
    while (open && !stopping_) {
        pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        if (::poll(p, 2, kPollMillis) <= 0) continue;
        for (int i = 0; i < 2 && open; ++i) {
            if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const int from = i == 0 ? client : server;
            const int to = i == 0 ? server : client;
            const ssize_t got = ::recv(from, buffer, sizeof buffer, 0);
            if (got < 0 && errno == EINTR) continue;
            // Either side closing ends the exchange for both.
            open = got > 0 && SendAll(to, buffer, static_cast<size_t>(got));
        }
    }
    ::close(client);
    ::close(server);
}

}  // namespace Kovra::Testing
