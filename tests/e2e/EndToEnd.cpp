/*
 * Sets up a whole run for a test: a private copy of the demo application, a dev server and the
 * shell program, each run as a child process. Content and settings are prepared first; StartServer
 * then passes the content root on and returns the address that PointAppAt writes into the
 * settings, and RunShell starts the shell and collects its output into a ShellRun. The destructor
 * stops every server that was started.
 */
#include "EndToEnd.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>

#include "PackTool.h"

namespace Kovra::Testing {

namespace fs = std::filesystem;

namespace {

// A bound, not a delay: the start is over as soon as the server prints its first line.
constexpr auto kServerStart = std::chrono::seconds(20);

// Throws with the file's name, so a damaged file is reported where it is read and not by a later
// check.
Engine::Json ReadJsonFile(const fs::path& file) {
    auto json = Engine::TryParseJson(ReadText(file));
    if (!json) throw std::runtime_error(file.string() + " is not JSON");
    return *json;
}

// Creates missing folders first, and closes the file before returning, so a program started next
// sees the whole text.
void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

bool ShellRun::Has(const std::string& line) const { return IndexOf(line) >= 0; }
bool ShellRun::HasPrefix(const std::string& prefix) const { return IndexOfPrefix(prefix) >= 0; }

std::vector<std::string> ShellRun::Starting(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& line : lines)
        if (line.starts_with(prefix)) out.push_back(line);
    return out;
}

// Gives the first match or -1. Tests can compare two positions to check which line came earlier,
// so 0 is a valid hit and callers must test for >= 0.
int ShellRun::IndexOf(const std::string& line) const {
    auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

int ShellRun::IndexOfPrefix(const std::string& prefix) const {
    auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); });
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

std::vector<std::string> ShellRun::TrackedSteps() const {
    std::vector<std::string> steps;
    for (const auto& line : Starting("[track] ")) {
        // 8 is the length of "[track] "; the rest of the line is the JSON record.
        auto json = Engine::TryParseJson(std::string_view(line).substr(8));
        if (!json) continue;
        std::string step;
        // A record without params still adds an empty step, so the list keeps one entry for each
        // record that could be parsed.
        if (auto params = json->find("params"); params != json->end()) Engine::JsonRead(*params, "stepnumid", step);
        steps.push_back(step);
    }
    return steps;
}

std::string ShellRun::Dump() const {
    std::ostringstream out;
    out << "status " << (status ? std::to_string(*status) : "none (killed at the limit)") << "\n";
    for (const auto& line : lines)
        if (!line.starts_with("[info] WunoSdkReportParams:")) out << "  " << line.substr(0, 300) << "\n";
    if (!stderrText.empty()) out << "stderr:\n" << stderrText.substr(0, 4000) << "\n";
    return out.str();
}

// Only the application is copied, because tests edit it. The content root starts as the shared
// demo folder, which must not be written to; CopyContentRoot and BuildPackage switch to a private
// one.
EndToEndTest::EndToEndTest() : contentRoot_(KOVRA_DEMO_CDN) {
    fs::copy(KOVRA_DEMO_APP, App(), fs::copy_options::recursive);
}

// Lets the servers end on SIGTERM; the destructor of ChildProcess would kill them outright.
EndToEndTest::~EndToEndTest() { StopServer(); }

Engine::Json EndToEndTest::GoodAnswer() {
    return Engine::Json{{"code", 0},
                        {"error_msg", ""},
                        {"is_White", 0},
                        {"server_url", "{{BASE}}/game"},
                        {"cdn_url", "{{BASE}}/cdn"},
                        {"gm_url", "{{BASE}}/gm"},
                        {"package_url", ""}};
}

fs::path EndToEndTest::CopyPackageSource() {
    const auto source = dir_.Path() / "package-src";
    // Removes the result of an earlier call, since fs::copy without an overwrite option fails on
    // files that exist.
    fs::remove_all(source);
    fs::copy(KOVRA_DEMO_PACKAGE_SOURCE, source, fs::copy_options::recursive);
    return source;
}

void EndToEndTest::BuildPackage(const fs::path& source, const std::string& version) {
    // The root is passed to a server as it starts, so one that is already running keeps the root
    // it was given.
    contentRoot_ = dir_.Path() / "cdn";
    Kovra::Pack::BuildPackage(source, KOVRA_DEMO_SIGNING_KEY, contentRoot_ / kHostPath, version);
}

fs::path EndToEndTest::CopyContentRoot() {
    const auto root = dir_.Path() / "cdn";
    // BuildPackage writes to this same folder, so anything it built earlier is replaced here.
    fs::remove_all(root);
    fs::copy(KOVRA_DEMO_CDN, root, fs::copy_options::recursive);
    contentRoot_ = root;
    return root / kHostPath;
}

std::string EndToEndTest::StartServer(const Engine::Json& answer, std::vector<std::string> extraArgs) {
    return StartServerWithText(answer.dump(), std::move(extraArgs));
}

std::string EndToEndTest::StartServerWithText(const std::string& answer, std::vector<std::string> extraArgs) {
    // The earlier server is kept running, not stopped, so addresses already handed out still
    // answer. StopServer ends these as well.
    if (server_) oldServers_.push_back(std::move(server_));
    // The number keeps a new server from overwriting the answer file of one that is still running.
    const auto answerFile = dir_.Path() / ("answer" + std::to_string(++serverCount_) + ".json");
    WriteFile(answerFile, answer);
    std::vector<std::string> args = {KOVRA_DEVSERVER_PROGRAM, "--app",    App().string(),
                                     "--root",                contentRoot_.string(), "--answer",
                                     answerFile.string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    server_ = std::make_unique<ChildProcess>(args);
    auto first = server_->ReadLine(std::chrono::duration_cast<std::chrono::milliseconds>(kServerStart));
    const std::string prefix = "listening on ";
    // The first line must be the announcement. Otherwise the error text is added to the exception,
    // since the server's own message usually tells why.
    if (!first || !first->starts_with(prefix))
        throw std::runtime_error("the dev server did not start: " + first.value_or("(nothing)") + "\n" +
                                 server_->Stderr());
    serverUrl_ = first->substr(prefix.size());
    return serverUrl_;
}

// A second call has no effect: once a child is reaped, Signal does nothing and Wait returns the
// stored status. A test may therefore stop the server itself before the destructor does.
void EndToEndTest::StopServer() {
    for (auto* server : {&server_}) {
        if (!*server) continue;
        (*server)->Signal(SIGTERM);
        (*server)->Wait(std::chrono::seconds(20));
    }
    for (auto& old : oldServers_) {
        old->Signal(SIGTERM);
        old->Wait(std::chrono::seconds(20));
    }
}

std::vector<std::string> EndToEndTest::ServerLines() {
    if (!server_) return {};
    // Returns only lines not yet handed out, so a line taken by NextServerLine does not appear
    // here again.
    return server_->ReadAvailable(std::chrono::milliseconds(50));
}

std::vector<std::string> EndToEndTest::ServerLinesUntil(
    const std::function<bool(const std::vector<std::string>&)>& done, std::chrono::milliseconds limit) {
    std::vector<std::string> lines = ServerLines();
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // done is given all the lines gathered in this call, not just the newest. When the limit
    // passes the lines are returned anyway, so the caller still has to check them.
    while (server_ && !done(lines) && std::chrono::steady_clock::now() < deadline) {
        auto more = server_->ReadAvailable(std::chrono::milliseconds(50));
        lines.insert(lines.end(), more.begin(), more.end());
    }
    return lines;
}

std::optional<std::string> EndToEndTest::NextServerLine() {
    if (!server_) return std::nullopt;
    return server_->ReadLine(std::chrono::seconds(20));
}

void EndToEndTest::PointAppAt(const std::string& versionUrl, const std::optional<std::string>& cluster) {
    // Both settings files get the same values, so the result does not depend on which one the
    // shell loads.
    for (const char* name : {"AppEntrySettings", "AppEntrySettingsForEditor"}) {
        EditEntrySettings(
            [&](Engine::Json& settings) {
                settings["VersionServerUrl"] = versionUrl;
                // A missing cluster is written as JSON null and not as an empty string, which
                // keeps the two cases apart.
                settings["ServerClusterName"] = cluster ? Engine::Json(*cluster) : Engine::Json(nullptr);
            },
            name);
    }
}

// Reads, edits and writes back the whole file, so fields the edit does not touch keep their
// values.
void EndToEndTest::EditEntrySettings(const std::function<void(Engine::Json&)>& edit, const char* name) {
    const auto file = App() / "builtin" / (std::string(name) + ".json");
    auto settings = ReadJsonFile(file);
    edit(settings);
    WriteFile(file, settings.dump(2));
}

void EndToEndTest::WritePrefs(const Engine::Json& prefs) { WriteFile(Data() / "prefs.json", prefs.dump()); }

Engine::Json EndToEndTest::ReadPrefs() const { return ReadJsonFile(Data() / "prefs.json"); }

std::unique_ptr<ChildProcess> EndToEndTest::StartShell(std::vector<std::string> extraArgs, double dt) {
    std::vector<std::string> args = {KOVRA_SHELL_PROGRAM, "run", "--app", App().string(), "--data", Data().string()};
    // A --dt from the caller wins, and the option is not passed twice.
    if (std::find(extraArgs.begin(), extraArgs.end(), "--dt") == extraArgs.end()) {
        args.push_back("--dt");
        // std::to_string writes six decimals: a sixtieth of a second becomes 0.016667, and a step
        // below half a millionth would become 0.
        args.push_back(std::to_string(dt));
    }
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    return std::make_unique<ChildProcess>(args);
}

ShellRun EndToEndTest::Collect(ChildProcess& shell, std::chrono::seconds limit) {
    ShellRun run;
    // Wait comes first because it reads the output to its end. After a timeout the status is empty
    // and the lines hold what arrived before the kill.
    run.status = shell.Wait(std::chrono::duration_cast<std::chrono::milliseconds>(limit));
    run.lines = shell.Lines();
    run.stderrText = shell.Stderr();
    return run;
}

ShellRun EndToEndTest::RunShell(std::vector<std::string> extraArgs, double dt, std::chrono::seconds limit) {
    auto shell = StartShell(std::move(extraArgs), dt);
    return Collect(*shell, limit);
}

int UnusedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system to choose a free port, and getsockname reads back which one it took.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("no free port");
    // Nothing listens on the port once this is closed, so a connection to it can serve as the case
    // of a server that is not there. The port is free at this moment but not reserved.
    close(fd);
    return ntohs(address.sin_port);
}

}  // namespace Kovra::Testing
