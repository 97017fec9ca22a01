// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// How a process ended: its exit code, or the signal that ended it.
struct ExitStatus {
    bool signalled { false };
    int code { 0 };

    bool ExitedWith(int exitCode) const { return !signalled && code == exitCode; }
    std::string Describe() const;
};

// What to start: the command line, the complete environment ("NAME=value")
// and the descriptors that become the child's standard streams (-1: none,
// /dev/null). `passedFd`, if not -1, is open in the child as descriptor 3.
struct ChildSpec {
    std::vector<std::string> argv;
    std::vector<std::string> env;
    int stdoutFd { -1 };
    int stderrFd { -1 };
    int passedFd { -1 };
    // A pipe to the child's standard input, written by WriteLine.
    bool pipeInput { false };
    // A pipe from its standard output (instead of stdoutFd), read by ReadLine.
    bool pipeOutput { false };
    // Its standard error kept (instead of stderrFd), read by Errors.
    bool collectErrors { false };
};

// A process started in a process group of its own. While it has not been
// reaped, destroying the object ends the whole group: SIGTERM, then SIGKILL
// after a grace period. Should the test process die first, the child gets
// SIGTERM. Nothing here blocks without a limit.
class ChildProcess final {
public:
    // Throws std::runtime_error when the process cannot be started.
    explicit ChildProcess(const ChildSpec& spec);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return m_pid; }

    // False once the process has ended (it is then reaped).
    bool Running();
    // Waits at most `limit` for the process to end.
    std::optional<ExitStatus> WaitFor(std::chrono::milliseconds limit);
    // Ends the group (SIGTERM, SIGKILL after `grace`) and reaps the process.
    ExitStatus Stop(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));
    // Sends `signal` to every process still in the group.
    void SignalGroup(int signal) const;

    const std::optional<ExitStatus>& Status() const { return m_status; }

    // Writes `line` and a newline to the child's input (pipeInput); false
    // when that fails, also when the child no longer reads.
    bool WriteLine(const std::string& line);
    // The next line of the child's output (pipeOutput), without its newline;
    // false when none came within `limit` or the output has ended.
    bool ReadLine(std::string& line, std::chrono::milliseconds limit);
    // Everything the child has written to its standard error (collectErrors).
    std::string Errors() const;

private:
    bool Reap(int options);

    pid_t m_pid { -1 };
    std::optional<ExitStatus> m_status;
    int m_input { -1 };
    int m_output { -1 };
    int m_errors { -1 };
    std::string m_pendingOutput;
};
