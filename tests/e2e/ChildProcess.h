#pragma once
// A program run by a test, with its standard output read line by line and its
// standard error kept. Every wait is bounded in wall time (a bound for a broken
// run, never a measurement); a child still running at destruction is killed.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Kovra::Testing {

class ChildProcess {
public:
    explicit ChildProcess(std::vector<std::string> argv);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of standard output; nullopt at its end or when `limit` passes.
    std::optional<std::string> ReadLine(std::chrono::milliseconds limit);
    // The lines that have arrived within `limit`, without waiting for the end.
    std::vector<std::string> ReadAvailable(std::chrono::milliseconds limit = std::chrono::milliseconds(0));
    // Reads to the end and reaps the child: its exit status, or 128 + the signal that
    // ended it. Past `limit` the child is killed and the result is nullopt.
    std::optional<int> Wait(std::chrono::milliseconds limit);
    void Signal(int signal);

    // Every line of standard output read so far, and all of standard error.
    const std::vector<std::string>& Lines() const { return lines_; }
    const std::string& Stderr() const { return stderr_; }
    pid_t Pid() const { return pid_; }

private:
    // Reads what the pipes hold, waiting at most until `deadline`; false once both are closed.
    bool Pump(std::chrono::steady_clock::time_point deadline);

    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string partial_;
    std::vector<std::string> lines_;
    size_t delivered_ = 0;
    std::string stderr_;
    std::optional<int> status_;
};

}  // namespace Kovra::Testing
