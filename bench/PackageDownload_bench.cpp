// The package downloader against its peer, in the same run: 1,000 files of 16 KiB
// and 16 files of 8 MiB from a loopback content server in a separate process, 10 at
// once and verified, against `curl --parallel --parallel-max 10` fetching the same
// addresses followed by `sha256sum` of the files.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "PackTool.h"
#include "engine/Runtime.h"
#include "engine/assets/HttpContent.h"
#include "engine/assets/MainThreadQueue.h"
#include "engine/assets/PackageSystem.h"

namespace {

namespace fs = std::filesystem;
using namespace Engine::Assets;

// name does triple duty: directory under source and server, package name, and path segment in the
// download address. Changing it in one role means changing it in all.
struct Shape {
    const char* name;
    int files;
    size_t size;
};
// The benchmark argument is an index into this table. Shape 0 totals 1000 * 16,384 = 16,384,000
// bytes, shape 1 16 * 8,388,608 = 134,217,728 bytes.
constexpr Shape kShapes[] = {{"SmallFiles", 1000, 16 * 1024}, {"LargeFiles", 16, 8 * 1024 * 1024}};

// Main and fallback addresses are the same, so falling back asks the same server for the same
// file.
class Remote final : public IRemoteServices {
public:
    explicit Remote(std::string base) : base_(std::move(base)) {}
    std::string GetRemoteMainURL(const std::string& fileName) override { return base_ + "/" + fileName; }
    std::string GetRemoteFallbackURL(const std::string& fileName) override { return base_ + "/" + fileName; }

private:
    std::string base_;
};

// Packages on disk and a server process over them, made once for the whole run.
class World {
public:
    static World& Get() {
        static World world;
        return world;
    }
    // The guard matters because kill with -1 would signal every process this user may signal.
    // waitpid reaps the child before the directory it serves is deleted.
    ~World() {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    const fs::path& Root() const { return root_; }
    std::string Base(const Shape& shape) const { return "http://127.0.0.1:" + std::to_string(port_) + "/" + shape.name; }
    const PackageManifest& Manifest(int shape) const { return manifests_[shape]; }

private:
    // The process id in the directory name keeps two runs at the same time from sharing files.
    World() : root_(fs::temp_directory_path() / ("kovra-download-bench-" + std::to_string(getpid()))) {
        fs::create_directories(root_);
        Kovra::Pack::WriteKeyPair(root_ / "signing.pem", root_ / "trust.pem");
        // The fixed seed gives the same file contents in every run.
        std::mt19937_64 random(20270101);
        for (const auto& shape : kShapes) {
            const fs::path source = root_ / "source" / shape.name;
            fs::create_directories(source);
            std::string list;
            std::vector<char> bytes(shape.size);
            for (int i = 0; i < shape.files; ++i) {
                for (auto& b : bytes) b = static_cast<char>(random());
                const std::string file = "f" + std::to_string(i) + ".bytes";
                std::ofstream(source / file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
                // A comma goes before every entry but the first. Entry 0 becomes {"location":
                // "F/0", "path": "f0.bytes", "type": "bytes"}.
                list += std::string(i ? "," : "") + R"({"location": "F/)" + std::to_string(i) + R"(", "path": ")" + file +
                        R"(", "type": "bytes"})";
            }
            std::ofstream(source / "package.json") << R"({"package": ")" << shape.name << R"(", "version": "1", "assets": [)"
                                                   << list << "]}";
            // Manifests are appended in kShapes order, which is what lets Manifest take the same
            // index as the table. The output directory lies under the server's mount point, so its
            // files appear at /<shape name>/.
            manifests_.push_back(Kovra::Pack::BuildPackage(source, root_ / "signing.pem", root_ / "server" / shape.name));
        }
        fs::create_directories(root_ / "app" / "builtin");
        fs::copy_file(root_ / "trust.pem", root_ / "app" / "builtin" / "PackageTrustKey.pem");
        StartServer();
    }

    void StartServer() {
        int pipeFds[2];
        // The pipe carries the port from child to parent, as a raw int, which works because both
        // are the same program.
        if (pipe(pipeFds) != 0) std::abort();
        server_ = fork();
        if (server_ == 0) {
            close(pipeFds[0]);
            httplib::Server server;
            // Accepted sockets inherit this: no Nagle delay between a head and its body.
            server.set_socket_options([](auto sock) {
                int yes = 1;
                setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
                setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            });
            server.set_mount_point("/", (root_ / "server").string());
            const int port = server.bind_to_any_port("127.0.0.1");
            if (write(pipeFds[1], &port, sizeof port) != sizeof port) _exit(1);
            close(pipeFds[1]);
            server.listen_after_bind();
            // _exit skips the exit handlers, static destructors and stdio buffers that the child
            // inherited by fork and that belong to the parent.
            _exit(0);
        }
        // The parent must drop its own write end. Otherwise, if the child died before sending the
        // port, the read below would block forever instead of seeing end of file and aborting.
        close(pipeFds[1]);
        if (read(pipeFds[0], &port_, sizeof port_) != sizeof port_) std::abort();
        close(pipeFds[0]);
    }

    fs::path root_;
    std::vector<PackageManifest> manifests_;
    pid_t server_ = -1;
    int port_ = 0;
};

// Our downloader: the active manifest's files, 10 at once, each checked against its SHA-256.
void BM_PackageDownloader(benchmark::State& state) {
    const Shape& shape = kShapes[state.range(0)];
    World& world = World::Get();
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path cache = world.Root() / "cache";
        // An empty cache forces every iteration to fetch all the files again.
        fs::remove_all(cache);
        Engine::RuntimeOptions options;
        options.appDir = world.Root() / "app";
        options.captureLog = false;
        Engine::Runtime runtime(std::move(options));
        auto& system = PackageSystem::Current();
        system.SetCacheRoot(cache);
        system.SetContentSource(std::make_shared<HttpContent>());
        system.Initialize();
        auto& package = system.CreatePackage(shape.name);
        // Runs frames until the operation ends. Between frames it blocks for at most 5 ms for
        // posted work instead of spinning; the second IsDone check avoids that wait when the tick
        // just finished the operation.
        auto wait = [&](const OperationRef& op) {
            while (!op->IsDone()) {
                runtime.Tick(1.0 / 60);
                if (!op->IsDone()) system.Queue()->WaitForPost(std::chrono::milliseconds(5));
            }
        };
        wait(package.InitializeAsync(HostPlayModeParameters{nullptr, std::make_shared<Remote>(world.Base(shape))}));
        // The version must match the "version" that World writes into package.json.
        wait(package.UpdatePackageManifestAsync("1"));
        // The first argument is the number of downloads at once and must stay equal to curl's
        // --parallel-max for the comparison to hold.
        auto downloader = package.CreateResourceDownloader(10, 3, 60);
        // A count other than the shape's means that the run would time less or different work than
        // the byte total below claims.
        if (downloader->TotalDownloadCount() != shape.files) state.SkipWithError("the manifest did not become active");
        state.ResumeTiming();
        downloader->BeginDownload();
        wait(downloader);
        if (downloader->Status() != EOperationStatus::Succeed) state.SkipWithError(downloader->Error().c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * shape.files * static_cast<int64_t>(shape.size));
}

// The peer: the same addresses with curl, then sha256sum of every file.
void BM_CurlThenSha256sum(benchmark::State& state) {
    const Shape& shape = kShapes[state.range(0)];
    World& world = World::Get();
    const fs::path out = world.Root() / "curl";
    const fs::path config = world.Root() / (std::string(shape.name) + ".curl");
    {
        // The surrounding braces close the stream, so the list is flushed to disk before curl
        // reads it.
        std::ofstream list(config);
        for (const auto& f : world.Manifest(static_cast<int>(state.range(0))).files)
            list << "url = \"" << world.Base(shape) << "/" << f.name << "\"\noutput = \"" << (out / f.name).string() << "\"\n";
    }
    // --fail turns an HTTP error status into a nonzero exit, and && passes it on, so one bad file
    // fails the whole command. Changing directory first lets * expand to the downloaded files
    // alone. The sums are computed and discarded, not compared.
    const std::string command = "curl --silent --no-progress-meter --fail --parallel --parallel-max 10 --config '" + config.string() +
                                "' && cd '" + out.string() + "' && sha256sum -- * > /dev/null";
    for (auto _ : state) {
        state.PauseTiming();
        // curl needs the output directory to exist, and emptying it keeps files of an earlier
        // iteration out of the hashing.
        fs::remove_all(out);
        fs::create_directories(out);
        state.ResumeTiming();
        if (std::system(command.c_str()) != 0) state.SkipWithError("curl or sha256sum failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * shape.files * static_cast<int64_t>(shape.size));
}

// Wall time is the measure because the transfers and the server's work do not show up fully in
// this thread's CPU time.
BENCHMARK(BM_PackageDownloader)->ArgName("shape")->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CurlThenSha256sum)->ArgName("shape")->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
