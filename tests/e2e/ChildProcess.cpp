/*
 * Starts a program with its output on two pipes and collects what it writes within a deadline.
 * Pump alone reads the pipes, filling partial_, lines_ and stderr_ and closing each pipe at its
 * end; ReadLine, ReadAvailable and Wait loop over it and differ in when they stop. delivered_
 * counts the lines already handed out. status_ is set once the child has been reaped, and after
 * that its pid must not be used again.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

extern char** environ;

namespace Kovra::Testing {

namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative timeout as "wait for ever". A remainder below one
// millisecond is cut to 0.
int Remaining(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(left);
}

// Follows the shell's convention for signals: a child ended by SIGKILL, number 9, gives 137.
int DecodeStatus(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> argv) {
    int out[2], err[2];
    // With O_CLOEXEC the child does not keep the original pipe ends. The copies that dup2 makes on
    // its standard output and error lack that flag and so stay open in the new program.
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> args;
    // These pointers lead into the strings of argv, which must stay unchanged until the spawn; the
    // list has to end with a null pointer.
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write ends: while it held them, the pipes would never report
    // their end and Wait would run to its limit.
    close(out[1]);
    close(err[1]);
    out_ = out[0];
    err_ = err[0];
    // posix_spawn returns the error number itself. The descriptors are closed here because the
    // destructor does not run when a constructor throws.
    if (spawned != 0) {
        close(out_);
        close(err_);
        throw std::runtime_error("cannot run " + argv[0] + ": " + std::strerror(spawned));
    }
}

ChildProcess::~ChildProcess() {
    if (!status_ && pid_ > 0) {
        // Killing is not enough: without the waitpid the dead child would remain as a zombie.
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    if (out_ >= 0) close(out_);
    if (err_ >= 0) close(err_);
}

bool ChildProcess::Pump(Clock::time_point deadline) {
    pollfd fds[2];
    int n = 0;
    if (out_ >= 0) fds[n++] = {out_, POLLIN, 0};
    if (err_ >= 0) fds[n++] = {err_, POLLIN, 0};
    if (n == 0) return false;
    const int ready = poll(fds, static_cast<nfds_t>(n), Remaining(deadline));
    // An interrupted poll counts as "nothing ready": the loop below is skipped and the caller
    // decides whether time is left for another try.
    if (ready < 0 && errno != EINTR) throw std::runtime_error("poll failed");
    for (int i = 0; i < n && ready > 0; ++i) {
        // A pipe whose writer has gone may report POLLHUP without POLLIN. It must still be read,
        // since the read that returns 0 is what closes it here.
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buffer[65536];
        const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
        const bool isOut = fds[i].fd == out_;
        if (got <= 0) {
            close(fds[i].fd);
            (isOut ? out_ : err_) = -1;
            // A last line without a newline is still delivered as a line.
            if (isOut && !partial_.empty()) lines_.push_back(std::exchange(partial_, {}));
            continue;
        }
        if (!isOut) {
            stderr_.append(buffer, static_cast<size_t>(got));
            continue;
        }
        partial_.append(buffer, static_cast<size_t>(got));
        // One read may hold several lines or a piece of one: "ab\ncd" delivers "ab" and keeps "cd"
        // until the rest arrives.
        for (size_t end; (end = partial_.find('\n')) != std::string::npos;) {
            lines_.push_back(partial_.substr(0, end));
            partial_.erase(0, end + 1);
        }
    }
    return out_ >= 0 || err_ >= 0;
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (delivered_ >= lines_.size()) {
        // The lines are checked again after Pump, because the call that closes the last pipe may
        // also have added the final line.
        if (!Pump(deadline) && delivered_ >= lines_.size()) return std::nullopt;
        if (Clock::now() >= deadline && delivered_ >= lines_.size()) return std::nullopt;
    }
    return lines_[delivered_++];
}

std::vector<std::string> ChildProcess::ReadAvailable(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    // Pumps at least once, so a limit of 0 still picks up what is already in the pipes.
    do {
        if (!Pump(deadline)) break;
    } while (Clock::now() < deadline);
    std::vector<std::string> fresh(lines_.begin() + static_cast<std::ptrdiff_t>(delivered_), lines_.end());
    delivered_ = lines_.size();
    return fresh;
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds limit) {
    if (status_) return status_;
    const auto deadline = Clock::now() + limit;
    int status = 0;
    // Our programs close their output only as they end, so the reap below is prompt.
    while (Pump(deadline)) {
        if (Clock::now() >= deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            // Marks the child as reaped, so that neither Signal nor the destructor uses a pid the
            // system may have given to another process.
            status_ = -1;
            return std::nullopt;
        }
    }
    waitpid(pid_, &status, 0);
    status_ = DecodeStatus(status);
    return status_;
}

void ChildProcess::Signal(int signal) {
    if (!status_) kill(pid_, signal);
}

}  // namespace Kovra::Testing
