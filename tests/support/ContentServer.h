#pragma once
// A static-file server on 127.0.0.1 (ephemeral port) over a folder, for package
// tests, with faults scripted per path: the next N requests of a path meet a fault,
// and a hold that stops a body part-way. Range requests get 206. Requests are logged
// with their Range header and the status that was sent. (Resets and a server that
// ignores ranges: RawHttpServer.)
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Kovra::Testing {

class ContentServer {
public:
    enum class Fault {
        None,
        NotFound,     // 404
        ServerError,  // 500
        Truncated,    // the full length announced, half the body, then the connection closes
        WrongBytes,   // the right length, other bytes
        Trickle,      // the body in small pieces with short pauses, well inside a no-progress limit
    };
    struct Request {
        std::string path;
        std::string range;  // the Range header, empty when none
        int status = 0;
    };
    explicit ContentServer(std::filesystem::path root);
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // "http://127.0.0.1:<port>"
    std::string BaseUrl() const;
    const std::filesystem::path& Root() const { return root_; }

    // The next `times` requests of `path` ("/a/b") meet `fault`.
    void SetFault(const std::string& path, Fault fault, int times = 1);
    // Requests of `path` stop after `bytes` bytes of body until ReleaseHolds().
    void HoldAfter(const std::string& path, size_t bytes);
    void ReleaseHolds();
    // Some request of `path` has reached its hold.
    bool IsHolding(const std::string& path) const;

    std::vector<Request> Requests() const;
    std::vector<Request> RequestsOf(const std::string& path) const;

private:
    struct State;
    std::filesystem::path root_;
    std::shared_ptr<State> state_;
};

}  // namespace Kovra::Testing
