#include "tests/e2e/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace {

constexpr std::chrono::milliseconds kPollStep(10);

std::vector<char*> Pointers(const std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (const std::string& s : strings)
        pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// In the child between fork and exec: only async-signal-safe calls.
// Moves `fd` out of the way of the standard streams and descriptor 3.
int Lifted(int fd)
{
    return fd == -1 ? -1 : fcntl(fd, F_DUPFD, 100);
}

void Redirect(int from, int to)
{
    if (from == -1)
        from = open("/dev/null", O_RDWR);
    if (from != to)
        dup2(from, to);
}

[[noreturn]] void ExecChild(const ChildSpec& spec, char** argv, char** env, pid_t parent)
{
    setpgid(0, 0);
    // Should the test process die, the child hears of it (timeout(1) passes
    // the signal on to the command it runs).
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        _exit(127);
    const int out = Lifted(spec.stdoutFd);
    const int err = Lifted(spec.stderrFd);
    const int passed = Lifted(spec.passedFd);
    Redirect(-1, STDIN_FILENO);
    Redirect(out, STDOUT_FILENO);
    Redirect(err, STDERR_FILENO);
    if (passed != -1)
        dup2(passed, 3);
    for (int fd = passed != -1 ? 4 : 3; fd < 1024; ++fd)
        close(fd);
    execvpe(argv[0], argv, env);
    _exit(127);
}

} // namespace

std::string ExitStatus::Describe() const
{
    return signalled ? "killed by signal " + std::to_string(code) + " (" + strsignal(code) + ")"
                     : "exit code " + std::to_string(code);
}

ChildProcess::ChildProcess(const ChildSpec& spec)
{
    if (spec.argv.empty())
        throw std::invalid_argument("ChildProcess: empty command line");
    std::vector<char*> argv = Pointers(spec.argv);
    std::vector<char*> env = Pointers(spec.env);
    const pid_t parent = getpid();
    m_pid = fork();
    if (m_pid < 0)
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (m_pid == 0)
        ExecChild(spec, argv.data(), env.data(), parent);
    // Also from this side, so that the group exists before anyone signals it.
    setpgid(m_pid, m_pid);
}

ChildProcess::~ChildProcess()
{
    if (!m_status)
        Stop();
}

bool ChildProcess::Reap(int options)
{
    if (m_status)
        return true;
    int status = 0;
    const pid_t result = waitpid(m_pid, &status, options);
    if (result != m_pid)
        return false;
    if (WIFSIGNALED(status))
        m_status = ExitStatus { true, WTERMSIG(status) };
    else
        m_status = ExitStatus { false, WEXITSTATUS(status) };
    return true;
}

bool ChildProcess::Running()
{
    return !Reap(WNOHANG);
}

std::optional<ExitStatus> ChildProcess::WaitFor(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!Reap(WNOHANG)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(kPollStep);
    }
    return m_status;
}

void ChildProcess::SignalGroup(int signal) const
{
    kill(-m_pid, signal);
}

ExitStatus ChildProcess::Stop(std::chrono::milliseconds grace)
{
    if (!m_status) {
        SignalGroup(SIGTERM);
        if (!WaitFor(grace)) {
            SignalGroup(SIGKILL);
            // SIGKILL cannot be ignored; the wait is bounded all the same.
            WaitFor(std::chrono::milliseconds(5000));
        }
    }
    // Whatever the process left behind in its group goes with it.
    SignalGroup(SIGKILL);
    return m_status.value_or(ExitStatus { true, SIGKILL });
}
