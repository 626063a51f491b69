#include "support/RawHttpServer.h"

#include "engine/RelativePath.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <linux/sockios.h>
#include <stdexcept>

namespace Kovra::Testing {
namespace {

using Clock = std::chrono::steady_clock;

// Bounds every wait on a client, so a silent or vanished client cannot hold a thread.
constexpr auto kClientLimit = std::chrono::seconds(5);
constexpr int kPollMillis = 20;

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Trim(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r')) --end;
    return std::string(text.substr(begin, end - begin));
}

std::string_view ReasonPhrase(int status) {
    switch (status) {
        case 100: return "Continue";
        case 200: return "OK";
        case 204: return "No Content";
        case 206: return "Partial Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 304: return "Not Modified";
        case 400: return "Bad Request";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 416: return "Range Not Satisfiable";
        case 500: return "Internal Server Error";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

std::string StatusLine(int status) {
    return "HTTP/1.1 " + std::to_string(status) + " " + std::string(ReasonPhrase(status)) + "\r\n";
}

std::string Head(int status, const RawHeaders& headers) {
    std::string head = StatusLine(status);
    for (const auto& [name, value] : headers) head += name + ": " + value + "\r\n";
    head += "\r\n";
    return head;
}

// Waits until `fd` is readable; false on time-out, stop or error.
bool WaitReadable(int fd, Clock::time_point deadline, const std::atomic<bool>& stopping) {
    while (!stopping.load() && Clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, kPollMillis);
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
    return false;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// A reset discards whatever the kernel has not sent yet; wait until the peer has it all.
void WaitUntilSent(int fd) {
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    int unsent = 0;
    while (Clock::now() < deadline && ::ioctl(fd, SIOCOUTQ, &unsent) == 0 && unsent > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void CloseWithReset(int fd) {
    linger hard{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
}

}  // namespace

// ---------------------------------------------------------------- RawRequest

std::string RawRequest::Header(std::string_view name) const {
    for (const auto& [n, v] : headers)
        if (EqualsIgnoreCase(n, name)) return v;
    return {};
}

bool RawRequest::HasHeader(std::string_view name) const {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return EqualsIgnoreCase(h.first, name); });
}

std::vector<std::string> RawRequest::HeaderNames() const {
    std::vector<std::string> names;
    for (const auto& h : headers) names.push_back(h.first);
    return names;
}

// ---------------------------------------------------------------- RawReply

RawReply RawReply::Respond(int status, std::string body, RawHeaders headers) {
    headers.emplace_back("Content-Length", std::to_string(body.size()));
    headers.emplace_back("Connection", "close");
    RawReply reply;
    reply.head = Head(status, headers);
    reply.body = std::move(body);
    return reply;
}

RawReply RawReply::ResetMidBody(int status, std::string body, size_t sent) {
    RawReply reply = Respond(status, std::move(body));
    reply.bodyBytes = std::min(sent, reply.body.size());
    reply.ending = Ending::Reset;
    return reply;
}

RawReply RawReply::ShortLength(int status, std::string body, size_t sent) {
    RawReply reply = Respond(status, std::move(body));
    reply.bodyBytes = std::min(sent, reply.body.size());
    return reply;
}

RawReply RawReply::TruncatedChunked(int status, std::string body, size_t sent) {
    RawReply reply;
    reply.head = Head(status, {{"Transfer-Encoding", "chunked"}, {"Connection", "close"}});
    const std::string piece = body.substr(0, std::min(sent, body.size()));
    char size[32];
    std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
    reply.body = std::string(size) + piece + "\r\n";
    return reply;
}

RawReply RawReply::StatusLineOnly(int status) {
    RawReply reply;
    reply.head = StatusLine(status);
    reply.ending = Ending::Reset;
    return reply;
}

RawReply RawReply::Nothing() { return RawReply{}; }

RawReply RawReply::Bytes(std::string raw) {
    RawReply reply;
    reply.head = std::move(raw);
    return reply;
}

// ---------------------------------------------------------------- RawHttpServer

RawHttpServer::RawHttpServer(Handler handler) : handler_(std::move(handler)) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) throw std::runtime_error("raw server: socket failed");
    const int on = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listenFd_, 128) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("raw server: cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

RawHttpServer::~RawHttpServer() { Stop(); }

std::string RawHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void RawHttpServer::SetHandler(Handler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

void RawHttpServer::QueueReply(RawReply reply) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(reply));
}

void RawHttpServer::ServeFolderIgnoringRanges(std::string prefix, std::filesystem::path folder) {
    std::lock_guard lock(mutex_);
    if (prefix.empty() || prefix.back() != '/') prefix += '/';
    folderPrefix_ = std::move(prefix);
    folder_ = std::move(folder);
}

std::vector<RawRequest> RawHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

size_t RawHttpServer::RequestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

bool RawHttpServer::WaitForRequests(size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, limit, [&] { return requests_.size() >= count; });
}

void RawHttpServer::Stop() {
    if (stopping_.exchange(true)) return;
    ::shutdown(listenFd_, SHUT_RDWR);
    if (acceptor_.joinable()) acceptor_.join();
    ::close(listenFd_);
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(mutex_);
        for (int fd : openFds_) ::shutdown(fd, SHUT_RDWR);
        connections.swap(connections_);
    }
    for (auto& t : connections) t.join();
}

void RawHttpServer::AcceptLoop() {
    while (!stopping_.load()) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, kPollMillis) <= 0) continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        if (stopping_.load()) {
            ::close(fd);
            break;
        }
        openFds_.push_back(fd);
        connections_.emplace_back([this, fd] { Serve(fd); });
    }
}

RawReply RawHttpServer::ReplyFor(const RawRequest& request) {
    Handler handler;
    std::string prefix;
    std::filesystem::path folder;
    {
        std::lock_guard lock(mutex_);
        if (!queue_.empty()) {
            RawReply reply = std::move(queue_.front());
            queue_.pop_front();
            return reply;
        }
        handler = handler_;
        prefix = folderPrefix_;
        folder = folder_;
    }
    if (handler) return handler(request);
    if (!prefix.empty() && request.target.starts_with(prefix)) {
        std::string relative = request.target.substr(prefix.size());
        relative = relative.substr(0, relative.find('?'));
        if (Engine::IsSafeRelativePath(relative)) {
            std::ifstream in(folder / relative, std::ios::binary);
            if (in) return RawReply::Respond(200, std::string(std::istreambuf_iterator<char>(in), {}));
        }
    }
    return RawReply::Respond(404, {});
}

void RawHttpServer::Serve(int fd) {
    const auto deadline = Clock::now() + kClientLimit;
    std::string data;
    size_t headEnd = std::string::npos;
    char buffer[16384];
    auto readMore = [&]() -> bool {
        if (!WaitReadable(fd, deadline, stopping_)) return false;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        data.append(buffer, static_cast<size_t>(n));
        return true;
    };
    bool complete = false;
    RawRequest request;
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos)
        if (!readMore()) break;
    if (headEnd != std::string::npos) {
        const std::string head = data.substr(0, headEnd);
        size_t lineEnd = head.find("\r\n");
        const std::string requestLine = head.substr(0, lineEnd);
        const size_t sp1 = requestLine.find(' ');
        const size_t sp2 = requestLine.find(' ', sp1 == std::string::npos ? sp1 : sp1 + 1);
        if (sp1 != std::string::npos && sp2 != std::string::npos) {
            request.method = requestLine.substr(0, sp1);
            request.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
            request.version = requestLine.substr(sp2 + 1);
        }
        while (lineEnd != std::string::npos && lineEnd < head.size()) {
            const size_t start = lineEnd + 2;
            lineEnd = head.find("\r\n", start);
            const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
            const size_t colon = line.find(':');
            if (colon != std::string::npos) request.headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
        }
        if (EqualsIgnoreCase(request.Header("Expect"), "100-continue")) WriteAll(fd, "HTTP/1.1 100 Continue\r\n\r\n");
        size_t length = 0;
        const std::string lengthText = request.Header("Content-Length");
        if (!lengthText.empty()) length = std::strtoull(lengthText.c_str(), nullptr, 10);
        const size_t bodyStart = headEnd + 4;
        while (data.size() - bodyStart < length)
            if (!readMore()) break;
        if (data.size() - bodyStart >= length) {
            request.body = data.substr(bodyStart, length);
            complete = true;
        }
    }
    if (complete) {
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
        }
        arrived_.notify_all();
        const RawReply reply = ReplyFor(request);
        const std::string_view body = std::string_view(reply.body).substr(0, reply.bodyBytes);
        if (WriteAll(fd, reply.head) && WriteAll(fd, body) && reply.ending == RawReply::Ending::Reset) {
            WaitUntilSent(fd);
            CloseWithReset(fd);
        }
    }
    std::lock_guard lock(mutex_);
    std::erase(openFds_, fd);
    ::close(fd);
}

}  // namespace Kovra::Testing
