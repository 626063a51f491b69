// Web requests through the HTTP request component against a bare libcurl multi
// loop, both posting the same bodies and headers to a loopback server that runs
// as a process of its own (64 threads, keep-alive). One iteration is 1,000 posts
// of a 200-byte record with 50 in flight; the runtime ticks without sleeping and
// the log sink drops every line. Also: the body build alone, and the idle frame
// with the web-request service and the component present, beside the bare
// frame loop measured in the same run.
#include <benchmark/benchmark.h>

#include <curl/curl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Runtime.h"
#include "engine/http/CurlHttp.h"
#include "engine/http/ScriptedHttp.h"
#include "engine/http/WebRequest.h"
#include "engine/http/WebRequestService.h"
#include "net/BodyScramble.h"
#include "net/CSManager_WebRequest.h"
#include "net/HttpSettings.h"

extern char** environ;

namespace {

constexpr int kPosts = 1000;
constexpr int kInFlight = 50;
constexpr Kovra::Net::ScrambleSteps kSteps = {7, 3, 11, 5, 2, 13, 4, 9, 6, 8};

// The record every post sends: its wire JSON is exactly 200 bytes.
const Engine::Json& Record() {
    static const Engine::Json record = [] {
        Engine::Json json;
        json["server_name"] = "TestCluster";
        json["version"] = "1.0.5";
        json["device"] = "5f1c0a7e9b2d4c63a8e1f0d2b3c4a5e6";
        json["payload"] = "";
        const size_t size = Engine::WriteJson(json).size();
        json["payload"] = std::string(200 - size, 'p');
        if (Engine::WriteJson(json).size() != 200) throw std::logic_error("the record is not 200 bytes");
        return json;
    }();
    return record;
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The server process; it ends when its standard input closes.
class ServerProcess {
public:
    ServerProcess() {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char* argv[] = {const_cast<char*>(KOVRA_HTTP_BENCH_SERVER), nullptr};
        if (posix_spawn(&pid_, KOVRA_HTTP_BENCH_SERVER, &actions, nullptr, argv, environ) != 0)
            throw std::runtime_error("cannot start " KOVRA_HTTP_BENCH_SERVER);
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        input_ = in[1];
        FILE* reader = fdopen(out[0], "r");
        if (!reader || std::fscanf(reader, "port %d", &port_) != 1) throw std::runtime_error("the server gave no port");
        std::fclose(reader);
    }
    ~ServerProcess() {
        close(input_);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/post"; }

private:
    pid_t pid_ = 0;
    int input_ = -1;
    int port_ = 0;
};

ServerProcess& Server() {
    static ServerProcess server;
    return server;
}

std::unique_ptr<Engine::Runtime> QuietRuntime() {
    Engine::RuntimeOptions options;
    options.captureLog = false;
    auto runtime = std::make_unique<Engine::Runtime>(std::move(options));
    runtime->Log().SetSink([](const Engine::LogLine&) {});
    runtime->Builtin().Add(std::string(Kovra::Net::HttpSettings::kResourcePath), Kovra::Net::HttpSettings::WithSteps(kSteps));
    return runtime;
}

// Keeps kInFlight posts going until kPosts have called back.
struct PostChain {
    std::string url;
    int started = 0;
    int finished = 0;
    int failed = 0;

    void PostOne() {
        ++started;
        CSManager_WebRequest::Instance()->PostHttpResponse(
            url, Record(), 0, 30, [this](Engine::WebRequestResult result, const std::string&, int64_t) {
                ++finished;
                if (result != Engine::WebRequestResult::Success) ++failed;
                if (started < kPosts) PostOne();
            });
    }
};

void BM_ComponentPosts(benchmark::State& state) {
    const std::string url = Server().Url();
    auto runtime = QuietRuntime();
    runtime->Service<Engine::WebRequestService>().SetTransport(std::make_unique<Engine::CurlHttp>());
    double cpu = 0;
    int failed = 0;
    double frames = 0;
    for (auto _ : state) {
        PostChain chain{url};
        const double cpuStart = ThreadCpuSeconds();
        for (int i = 0; i < kInFlight; ++i) chain.PostOne();
        while (chain.finished < kPosts) {
            runtime->Tick(1.0 / 60);
            ++frames;
        }
        cpu += ThreadCpuSeconds() - cpuStart;
        failed += chain.failed;
    }
    state.SetItemsProcessed(state.iterations() * kPosts);
    state.counters["cpu_us_per_request"] = cpu * 1e6 / static_cast<double>(state.iterations() * kPosts);
    state.counters["failed"] = failed;
    state.counters["frames_per_request"] = frames / static_cast<double>(state.iterations() * kPosts);
}
BENCHMARK(BM_ComponentPosts)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: libcurl's multi loop alone, same body bytes and headers, no sleep.
void BM_BareCurlMultiPosts(benchmark::State& state) {
    const std::string url = Server().Url();
    const std::string json = Engine::WriteJson(Record());
    const std::string body = Kovra::Net::EncodeBody(json, kSteps);
    const std::vector<std::string> headerLines = {
        "Content-Type: application/json;charset=utf-8", "os-type: android",
        "os-version: Android OS 13 / API-33 (TQ3A.230805.001/10316531)", "client-version: 1.0.5",
        "device-id: 5f1c0a7e9b2d4c63a8e1f0d2b3c4a5e6", "res-version: 0", "Expect:"};
    curl_slist* headers = nullptr;
    for (const auto& line : headerLines) headers = curl_slist_append(headers, line.c_str());
    CURLM* multi = curl_multi_init();
    auto discard = +[](char*, size_t size, size_t count, void*) { return size * count; };
    auto add = [&] {
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, 30L);
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
        curl_multi_add_handle(multi, easy);
    };
    double cpu = 0;
    int failed = 0;
    double loops = 0;
    for (auto _ : state) {
        int started = 0, finished = 0;
        const double cpuStart = ThreadCpuSeconds();
        for (; started < kInFlight; ++started) add();
        while (finished < kPosts) {
            ++loops;
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                if (message->data.result != CURLE_OK) ++failed;
                curl_multi_remove_handle(multi, message->easy_handle);
                curl_easy_cleanup(message->easy_handle);
                ++finished;
                if (started < kPosts) {
                    add();
                    ++started;
                }
            }
        }
        cpu += ThreadCpuSeconds() - cpuStart;
    }
    curl_multi_cleanup(multi);
    curl_slist_free_all(headers);
    state.SetItemsProcessed(state.iterations() * kPosts);
    state.counters["cpu_us_per_request"] = cpu * 1e6 / static_cast<double>(state.iterations() * kPosts);
    state.counters["failed"] = failed;
    state.counters["loops_per_request"] = loops / static_cast<double>(state.iterations() * kPosts);
}
BENCHMARK(BM_BareCurlMultiPosts)->Unit(benchmark::kMillisecond)->UseRealTime();

// The engine's transport alone, driven like the floor: what CurlHttp adds to libcurl.
void BM_CurlHttpTransportPosts(benchmark::State& state) {
    const std::string url = Server().Url();
    const std::string encoded = Kovra::Net::EncodeBody(Engine::WriteJson(Record()), kSteps);
    const std::vector<uint8_t> body(encoded.begin(), encoded.end());
    const std::vector<Engine::HttpHeader> headers = {
        {"Content-Type", "application/json;charset=utf-8"}, {"os-type", "android"},
        {"os-version", "Android OS 13 / API-33 (TQ3A.230805.001/10316531)"}, {"client-version", "1.0.5"},
        {"device-id", "5f1c0a7e9b2d4c63a8e1f0d2b3c4a5e6"}, {"res-version", "0"}};
    Engine::CurlHttp http;
    std::vector<Engine::HttpCompletion> finishedNow;
    double loops = 0;
    int failed = 0;
    for (auto _ : state) {
        int started = 0, finished = 0;
        auto add = [&] {
            http.Start(Engine::OutgoingRequest{"POST", url, headers, body, 30});
            ++started;
        };
        while (started < kInFlight) add();
        while (finished < kPosts) {
            ++loops;
            finishedNow.clear();
            http.Poll(finishedNow);
            for (const auto& completion : finishedNow) {
                ++finished;
                if (completion.result != Engine::WebRequestResult::Success) ++failed;
                if (started < kPosts) add();
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kPosts);
    state.counters["failed"] = failed;
    state.counters["loops_per_request"] = loops / static_cast<double>(state.iterations() * kPosts);
}
BENCHMARK(BM_CurlHttpTransportPosts)->Unit(benchmark::kMillisecond)->UseRealTime();

// The component and the engine without sockets: posts answered by the scripted
// transport in the next frame, 50 at a time. Their CPU time per request is what
// the component adds on top of the transport.
void BM_ComponentPostsScripted(benchmark::State& state) {
    auto runtime = QuietRuntime();
    auto& scripted = Engine::ScriptedHttp::Install(*runtime);
    scripted.SetDefaultAnswer(Engine::ScriptedAnswer::Status(200, R"({"code":0,"error_msg":""})"));
    for (auto _ : state) {
        PostChain chain{"http://bench.test/post"};
        for (int i = 0; i < kInFlight; ++i) chain.PostOne();
        while (chain.finished < kPosts) runtime->Tick(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * kPosts);
}
BENCHMARK(BM_ComponentPostsScripted)->Unit(benchmark::kMillisecond);

// JSON text, scramble and Base64 of one request body.
void BM_BodyBuild(benchmark::State& state) {
    const Engine::Json& record = Record();
    for (auto _ : state) {
        std::string json = Engine::WriteJson(record);
        std::string body = Kovra::Net::EncodeBody(json, kSteps);
        benchmark::DoNotOptimize(body);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BodyBuild);

// The frame loop's own cost, as the baseline of the two below.
void BM_IdleTickBare(benchmark::State& state) {
    auto runtime = QuietRuntime();
    for (auto _ : state) runtime->Tick(1.0 / 60);
}
BENCHMARK(BM_IdleTickBare);

// Any service at all: the frame loop's four hooks per service, none overridden.
class EmptyService : public Engine::RuntimeService {
public:
    using RuntimeService::RuntimeService;
};

void BM_IdleTickWithEmptyService(benchmark::State& state) {
    auto runtime = QuietRuntime();
    runtime->Service<EmptyService>();
    for (auto _ : state) runtime->Tick(1.0 / 60);
}
BENCHMARK(BM_IdleTickWithEmptyService);

// The same with the web-request service and libcurl in place, after one request.
void BM_IdleTickWithWebRequestService(benchmark::State& state) {
    auto runtime = QuietRuntime();
    runtime->Service<Engine::WebRequestService>().SetTransport(std::make_unique<Engine::CurlHttp>());
    auto request = Engine::WebRequest::Post(Server().Url());
    (void)request->SendWebRequest();
    while (!request->IsDone()) runtime->Tick(1.0 / 60);
    for (auto _ : state) runtime->Tick(1.0 / 60);
}
BENCHMARK(BM_IdleTickWithWebRequestService);

// And with the component woken on its host as well (a component's own frame cost).
void BM_IdleTickWithComponent(benchmark::State& state) {
    auto runtime = QuietRuntime();
    runtime->Service<Engine::WebRequestService>().SetTransport(std::make_unique<Engine::CurlHttp>());
    bool done = false;
    CSManager_WebRequest::Instance()->PostHttpResponse(
        Server().Url(), Record(), 0, 30, [&](Engine::WebRequestResult, const std::string&, int64_t) { done = true; });
    while (!done) runtime->Tick(1.0 / 60);
    for (auto _ : state) runtime->Tick(1.0 / 60);
}
BENCHMARK(BM_IdleTickWithComponent);

}  // namespace
