#include "DevServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/Json.h"
#include "net/HttpSettings.h"
#include "engine/RelativePath.h"

namespace Kovra::DevTools {

namespace {

constexpr size_t kThreads = 24;
constexpr size_t kChunk = 16 * 1024;
constexpr const char* kBasePlaceholder = "{{BASE}}";

std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

Kovra::Net::ScrambleSteps LoadSteps(const std::filesystem::path& app) {
    const auto file = app / "builtin" / "HttpSettings.json";
    auto text = ReadWhole(file);
    if (!text) throw DevServerError("cannot read " + file.string());
    auto json = Engine::TryParseJson(*text);
    if (!json) throw DevServerError(file.string() + " is not JSON");
    auto settings = Kovra::Net::HttpSettings::FromJson(*json);
    if (!settings || !settings->BodyScrambleSteps())
        throw DevServerError(file.string() + ": " + (settings ? settings->Problem() : "not a settings object"));
    return *settings->BodyScrambleSteps();
}

bool IsPackageFile(const std::string& path) {
    return path.rfind("/cdn/", 0) == 0 && !path.ends_with(".version");
}

}  // namespace

std::string ExpandAnswer(std::string answer, const std::string& base) {
    const std::string placeholder = kBasePlaceholder;
    for (size_t at = answer.find(placeholder); at != std::string::npos; at = answer.find(placeholder, at + base.size()))
        answer.replace(at, placeholder.size(), base);
    return answer;
}

DevServer::DevServer(DevServerOptions options, RequestLog log)
    : options_(std::move(options)), log_(std::move(log)), server_(std::make_unique<httplib::Server>()) {
    steps_ = LoadSteps(options_.app);
    std::error_code ec;
    if (!std::filesystem::is_directory(options_.root, ec))
        throw DevServerError("the content root " + options_.root.string() + " is not a folder");
    server_->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    server_->set_keep_alive_timeout(1);
    Route();
    port_ = options_.port == 0 ? server_->bind_to_any_port("127.0.0.1") : options_.port;
    if (options_.port != 0 && !server_->bind_to_port("127.0.0.1", options_.port)) port_ = -1;
    if (port_ <= 0) throw DevServerError("cannot listen on 127.0.0.1:" + std::to_string(options_.port));
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

DevServer::~DevServer() {
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string DevServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void DevServer::Route() {
    server_->Post("/version", [this](const httplib::Request& req, httplib::Response& res) {
        if (!Kovra::Net::DecodeBody(req.body, steps_)) {
            res.status = 400;
            res.set_content(R"({"code":400,"error_msg":"the body is not Base64"})", "application/json");
            return;
        }
        res.set_content(ExpandAnswer(options_.answer, BaseUrl()), "application/json");
    });

    server_->Post("/game/echo", [this](const httplib::Request& req, httplib::Response& res) {
        auto decoded = Kovra::Net::DecodeBody(req.body, steps_);
        auto json = decoded ? Engine::TryParseJson(*decoded) : std::nullopt;
        if (!json) {
            res.status = 400;
            res.set_content(R"({"code":400,"error_msg":"the body is not a scrambled JSON request"})", "application/json");
            return;
        }
        Engine::Json answer = Engine::Json::object();
        answer["code"] = 0;
        answer["echo"] = std::move(*json);
        res.set_content(Engine::WriteJson(answer), "application/json");
    });

    server_->Get(R"(/cdn/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string relative = req.matches[1];
        auto body = Engine::IsSafeRelativePath(relative) ? ReadWhole(options_.root / relative) : std::nullopt;
        if (!body) {
            res.status = 404;
            return;
        }
        // Left unset, the status becomes 200, or 206 for the range a Range header asks.
        if (options_.rateBytesPerSecond == 0) {
            res.set_content(std::move(*body), "application/octet-stream");
            return;
        }
        auto shared = std::make_shared<const std::string>(std::move(*body));
        const uint64_t rate = options_.rateBytesPerSecond;
        res.set_content_provider(shared->size(), "application/octet-stream",
                                 [shared, rate](size_t offset, size_t length, httplib::DataSink& sink) {
                                     const size_t n = std::min({length, kChunk, shared->size() - offset});
                                     std::this_thread::sleep_for(std::chrono::microseconds(n * 1000000 / rate));
                                     return sink.write(shared->data() + offset, n);
                                 });
    });

    server_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        ServedRequest served;
        served.method = req.method;
        served.path = req.path;
        served.range = req.get_header_value("Range");
        served.status = res.status;
        if (res.has_header("Content-Length")) served.bytes = std::stoull(res.get_header_value("Content-Length"));
        else served.bytes = res.body.size();
        if (req.method == "POST") served.request = Kovra::Net::DecodeBody(req.body, steps_).value_or("");
        if ((res.status == 200 || res.status == 206) && req.method == "GET" && IsPackageFile(req.path)) {
            ++filesSent_;
            fileBytes_ += served.bytes;
        }
        if (log_) {
            std::lock_guard<std::mutex> lock(logMutex_);
            log_(served);
        }
    });
}

}  // namespace Kovra::DevTools
