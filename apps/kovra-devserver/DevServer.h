#pragma once
// The game's servers in small, for development, the demo and the end-to-end tests,
// on 127.0.0.1:
//   POST /version                      the version server: the request body is decoded
//                                      with the application's step table and answered
//                                      with the answer text, "{{BASE}}" replaced by
//                                      this server's own address
//   GET  /cdn/<channel>/<platform>/v<version>/<file>
//                                      the content server: <root>/<channel>/... as static
//                                      files, with byte ranges (206)
//   POST /game/echo                    {"code":0,"echo":<the decoded request>}
// Everything else is 404. Requests are served on the server's own threads.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "net/BodyScramble.h"

namespace httplib {
class Server;
}

namespace Kovra::DevTools {

class DevServerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DevServerOptions {
    // The application folder: its builtin/HttpSettings.json holds the step table.
    std::filesystem::path app;
    // Served under /cdn/.
    std::filesystem::path root;
    // The version server's answer.
    std::string answer;
    // 0: an ephemeral port.
    int port = 0;
    // Package files are sent at most this fast; 0: as fast as the socket takes them.
    uint64_t rateBytesPerSecond = 0;
};

// One answered request, as the request log reports it.
struct ServedRequest {
    std::string method;
    std::string path;
    std::string range;    // the Range header, empty when none
    int status = 0;
    uint64_t bytes = 0;   // body bytes sent
    std::string request;  // the decoded body of a POST, empty otherwise
};

class DevServer {
public:
    // Called on the server's threads once an answer is written, one call at a time.
    using RequestLog = std::function<void(const ServedRequest&)>;

    // Listens at once; throws DevServerError when the options cannot be served.
    explicit DevServer(DevServerOptions options, RequestLog log = {});
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>"
    std::string BaseUrl() const;

    // Package files served (answers of 200 and 206 under /cdn/ other than version
    // files), and their body bytes.
    int FilesSent() const { return filesSent_; }
    uint64_t FileBytesSent() const { return fileBytes_; }

private:
    void Route();

    DevServerOptions options_;
    RequestLog log_;
    std::mutex logMutex_;  // answers on several threads must not interleave their lines
    Kovra::Net::ScrambleSteps steps_{};
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<int> filesSent_ = 0;
    std::atomic<uint64_t> fileBytes_ = 0;
};

// The answer text with every "{{BASE}}" replaced by `base`.
std::string ExpandAnswer(std::string answer, const std::string& base);

}  // namespace Kovra::DevTools
