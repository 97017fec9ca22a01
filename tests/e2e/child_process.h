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
};

// A process started in a process group of its own. While it has not been
// reaped, destroying the object ends the whole group: SIGTERM, then SIGKILL
// after a grace period. Should the test process die first, the child gets
// SIGTERM. Nothing here blocks without a limit.
class ChildProcess final {
public:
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

private:
    bool Reap(int options);

    pid_t m_pid { -1 };
    std::optional<ExitStatus> m_status;
};
