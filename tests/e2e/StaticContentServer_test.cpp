// The demo package served by nginx, the kind of static server a CDN sits in front of:
// the package needs nothing from its server but files and byte ranges.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <poll.h>
#include <string>
#include <vector>

#include "EndToEnd.h"

namespace {

namespace fs = std::filesystem;
using Kovra::Testing::ChildProcess;
using Kovra::Testing::EndToEndTest;

constexpr const char* kNginx = "/usr/sbin/nginx";

// nginx in the foreground as this process's user, with its own configuration, logs and
// temporary folders, serving `root` under /cdn/ on a free 127.0.0.1 port.
class Nginx {
public:
    // Tries at most five times. A failed try drops its process, and after the last one process_
    // stays null, which Running() reports, so a caller must check that before using the URL.
    Nginx(const fs::path& root, const fs::path& work) : work_(work) {
        fs::create_directories(work_);
        // The port is free when chosen; should another program take it first, choose again.
        for (int attempt = 0; attempt < 5 && !process_; ++attempt) {
            port_ = Kovra::Testing::UnusedPort();
            WriteConfig(root);
            // A pid file left by an earlier try would make WaitForPidFile report success at once,
            // so it goes before the new process starts.
            fs::remove(work_ / "nginx.pid");
            // The error log is also named on the command line, so that problems met before nginx
            // has read its configuration land in the file ErrorLog() reads.
            process_ = std::make_unique<ChildProcess>(std::vector<std::string>{
                kNginx, "-p", work_.string(), "-c", (work_ / "nginx.conf").string(), "-e",
                (work_ / "error.log").string()});
            if (!WaitForPidFile()) {
                process_->Wait(std::chrono::seconds(10));
                process_.reset();
            }
        }
    }
    // SIGQUIT asks nginx for a graceful stop, which finishes open requests. The wait comes before
    // the members are destroyed, so process_ still exists while nginx winds down.
    ~Nginx() {
        if (!process_) return;
        process_->Signal(SIGQUIT);
        process_->Wait(std::chrono::seconds(20));
    }
    bool Running() const { return process_ != nullptr; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string ErrorLog() const { return Kovra::Testing::ReadText(work_ / "error.log"); }
    // "<method> <uri> <status> <bytes> range=<Range header>" per request, since the last call.
    std::vector<std::string> AccessLines() {
        // The log is read from its start on each call and the first seen_ lines are skipped. If
        // one call returns 11 lines, the next starts at index 11.
        std::ifstream in(work_ / "access.log");
        std::vector<std::string> lines;
        std::string line;
        for (size_t i = 0; std::getline(in, line); ++i)
            if (i >= seen_) lines.push_back(line);
        seen_ += lines.size();
        return lines;
    }

private:
    // With no daemon and no master process, the started child is itself the server, so its pid is
    // the right one to signal. The temporary folders sit under work_ because the default ones may
    // not be writable for an ordinary user. Both the location and the alias end in a slash, so
    // /cdn/a maps to root/a.
    void WriteConfig(const fs::path& root) const {
        const std::string w = work_.string();
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before nginx is started to read it.
        std::ofstream(work_ / "nginx.conf")
            << "daemon off;\nmaster_process off;\nworker_processes 1;\n"
            << "pid " << w << "/nginx.pid;\nerror_log " << w << "/error.log warn;\n"
            << "events { worker_connections 256; }\n"
            << "http {\n"
            << "  log_format ranges '$request_method $uri $status $body_bytes_sent range=$http_range';\n"
            << "  access_log " << w << "/access.log ranges;\n"
            << "  client_body_temp_path " << w << "/body;\n  proxy_temp_path " << w << "/proxy;\n"
            << "  fastcgi_temp_path " << w << "/fastcgi;\n  uwsgi_temp_path " << w << "/uwsgi;\n"
            << "  scgi_temp_path " << w << "/scgi;\n"
            << "  default_type application/octet-stream;\n"
            << "  server {\n    listen 127.0.0.1:" << port_ << ";\n"
            << "    location /cdn/ { alias " << root.string() << "/; }\n  }\n}\n";
    }
    // nginx writes its pid file once it listens; false when it ended first.
    bool WaitForPidFile() const {
        // The watch is set before the first look for the file, so a pid file that appears between
        // that look and poll still leaves an event to wake on.
        const int watch = inotify_init1(IN_CLOEXEC);
        inotify_add_watch(watch, work_.c_str(), IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE);
        bool up = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!(up = fs::exists(work_ / "nginx.pid")) && std::chrono::steady_clock::now() < deadline) {
            pollfd fd{watch, POLLIN, 0};
            // The 200 ms limit lets the loop look again at the file, the process and the deadline
            // even when no event arrives.
            if (poll(&fd, 1, 200) > 0) {
                char events[4096];
                // Reading empties the queue, or poll would return at once from then on. The events
                // themselves don't matter, as the loop tests for the file.
                [[maybe_unused]] auto n = read(watch, events, sizeof events);
            }
            if (kill(process_->Pid(), 0) != 0) break;
        }
        close(watch);
        return up && fs::file_size(work_ / "nginx.pid") > 0;
    }

    fs::path work_;
    int port_ = 0;
    std::unique_ptr<ChildProcess> process_;
    size_t seen_ = 0;
};

using StaticContentServerTest = EndToEndTest;

TEST_F(StaticContentServerTest, ThePackageComesFromAStaticServerWithRangesForAResume) {
    ASSERT_TRUE(fs::exists(kNginx)) << "nginx is missing: scripts/install-deps.sh installs nginx-light";
    Nginx nginx(ContentRoot(), App().parent_path() / "nginx");
    ASSERT_TRUE(nginx.Running()) << nginx.ErrorLog();

    auto answer = GoodAnswer();
    answer["cdn_url"] = nginx.BaseUrl() + "/cdn";
    StartServer(answer);
    PointAppAt(ServerUrl() + "/version");
    const auto first = RunShell({"--max-frames", "3000"});
    ASSERT_EQ(first.status, 0) << first.Dump() << nginx.ErrorLog();
    int files = 0;
    // Taking the lines here also moves the log position on, so the later call sees just the second
    // run's requests.
    for (const auto& line : nginx.AccessLines())
        if (line.starts_with("GET /cdn/") && line.find(" 200 ") != std::string::npos) ++files;
    EXPECT_EQ(files, 11) << "the version file, the manifest, its signature and eight files";

    // Cut the code file in half, as an interrupted download leaves it.
    fs::path code;
    // The code file is found as the largest one in the cache, so this relies on no other cached
    // file being bigger.
    for (const auto& entry : fs::directory_iterator(CacheFiles()))
        if (code.empty() || entry.file_size() > fs::file_size(code)) code = entry.path();
    const auto full = fs::file_size(code);
    const auto half = full / 2;
    // The rename takes away the finished name, leaving just a partial file to resume from.
    fs::rename(code, code.string() + ".part");
    fs::resize_file(code.string() + ".part", half);

    const auto second = RunShell({"--max-frames", "3000"});
    ASSERT_EQ(second.status, 0) << second.Dump() << nginx.ErrorLog();
    std::vector<std::string> resumed;
    for (const auto& line : nginx.AccessLines())
        if (line.find(" 206 " + std::to_string(full - half) + " range=bytes=" + std::to_string(half) + "-") !=
            std::string::npos)
            resumed.push_back(line);
    EXPECT_EQ(resumed.size(), 1u);
    // Checked under the original name, so the resumed file must also have been put back in its
    // place.
    EXPECT_EQ(fs::file_size(code), full);
    EXPECT_TRUE(second.Has("[entry] HotfixEntry started"));
    int gameLines = 0;
    for (const auto& line : second.lines) gameLines += line.find("[DemoGame]</color> the game logic runs") != std::string::npos;
    EXPECT_EQ(gameLines, 1) << second.Dump();
}

}  // namespace
