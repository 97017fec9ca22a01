// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace {

// How often WaitFor checks whether the child has ended.
constexpr std::chrono::milliseconds kPollStep(10);

// The pointers point into `strings`, which must outlive their use. The trailing null ends the list
// as exec requires.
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
    // F_DUPFD gives the lowest free descriptor from 100 up, so the dup2 calls onto 0 to 3 cannot
    // overwrite a source still needed. The copy also lacks close-on-exec.
    return fd == -1 ? -1 : fcntl(fd, F_DUPFD, 100);
}

void Redirect(int from, int to)
{
    // A stream with no source gets /dev/null.
    if (from == -1)
        from = open("/dev/null", O_RDWR);
    if (from != to)
        dup2(from, to);
}

// The descriptors the child's standard streams come from.
struct ChildStreams {
    int input { -1 };
    int output { -1 };
    int errors { -1 };
};

[[noreturn]] void ExecChild(const ChildStreams& streams, int passedFd, char** argv, char** env, pid_t parent)
{
    // Its own process group lets SignalGroup reach the child and everything it starts.
    setpgid(0, 0);
    // Should the test process die, the child hears of it (timeout(1) passes
    // the signal on to the command it runs).
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent already died before prctl, no death signal would come, so the child gives up.
    if (getppid() != parent)
        _exit(127);
    const int in = Lifted(streams.input);
    const int out = Lifted(streams.output);
    const int err = Lifted(streams.errors);
    const int passed = Lifted(passedFd);
    Redirect(in, STDIN_FILENO);
    Redirect(out, STDOUT_FILENO);
    Redirect(err, STDERR_FILENO);
    if (passed != -1)
        dup2(passed, 3);
    // Closes everything above the standard streams and the passed descriptor, including the lifted
    // copies at 100 and up.
    for (int fd = passed != -1 ? 4 : 3; fd < 1024; ++fd)
        close(fd);
    execvpe(argv[0], argv, env);
    // Reached only when exec fails; 127 is then the exit code the parent reaps.
    _exit(127);
}

void Close(int& fd)
{
    if (fd != -1)
        close(fd);
    // Resetting to -1 makes a second Close on the same variable do nothing.
    fd = -1;
}

// A pipe whose ends are closed on exec; {-1, -1} when not wanted.
std::array<int, 2> PipeIf(bool wanted)
{
    std::array<int, 2> fds { -1, -1 };
    // Close-on-exec keeps the parent's ends out of the child; the child's own ends survive through
    // dup2, which clears the flag.
    if (wanted && pipe2(fds.data(), O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("pipe2: ") + std::strerror(errno));
    return fds;
}

// Writes all of `text` to a pipe. A reader that has gone makes write fail
// with EPIPE; the SIGPIPE it raises is held back and taken, not delivered.
bool WriteToPipe(int fd, const std::string& text)
{
    sigset_t pipeSignal;
    sigset_t previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    // Blocks SIGPIPE for this thread only; the old mask is restored below.
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += static_cast<size_t>(n);
    }
    if (written < text.size()) {
        const timespec none { 0, 0 };
        // After a short write, any pending SIGPIPE is taken with a zero timeout, so restoring the
        // mask cannot deliver it.
        sigtimedwait(&pipeSignal, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return written == text.size();
}

} // namespace

std::string ExitStatus::Describe() const
{
    // code holds the signal number when signalled, otherwise the exit status.
    return signalled ? "killed by signal " + std::to_string(code) + " (" + strsignal(code) + ")"
                     : "exit code " + std::to_string(code);
}

ChildProcess::ChildProcess(const ChildSpec& spec)
{
    if (spec.argv.empty())
        throw std::invalid_argument("ChildProcess: empty command line");
    std::vector<char*> argv = Pointers(spec.argv);
    std::vector<char*> env = Pointers(spec.env);
    std::array<int, 2> input = PipeIf(spec.pipeInput);
    std::array<int, 2> output = PipeIf(spec.pipeOutput);
    // Errors go to an in-memory file rather than a pipe, so the child never blocks on a full pipe,
    // and Errors can read it at any time.
    if (spec.collectErrors && (m_errors = memfd_create("child-errors", MFD_CLOEXEC)) == -1)
        throw std::runtime_error(std::string("memfd_create: ") + std::strerror(errno));
    // The child reads the input pipe's read end and writes the output pipe's write end. A -1
    // source becomes /dev/null in the child.
    const ChildStreams streams { input[0], spec.pipeOutput ? output[1] : spec.stdoutFd,
                                 spec.collectErrors ? m_errors : spec.stderrFd };
    const pid_t parent = getpid();
    m_pid = fork();
    if (m_pid == 0)
        ExecChild(streams, spec.passedFd, argv.data(), env.data(), parent);
    // Saved at once, before Close calls can change errno.
    const int forkError = errno;
    // The parent closes the child's ends so that EOF works: the child sees it when m_input closes,
    // and ReadLine sees it when the child exits.
    Close(input[0]);
    Close(output[1]);
    m_input = input[1];
    m_output = output[0];
    if (m_pid < 0) {
        Close(m_input);
        Close(m_output);
        Close(m_errors);
        throw std::runtime_error(std::string("fork: ") + std::strerror(forkError));
    }
    // Also from this side, so that the group exists before anyone signals it.
    setpgid(m_pid, m_pid);
}

ChildProcess::~ChildProcess()
{
    if (!m_status)
        Stop();
    Close(m_input);
    Close(m_output);
    Close(m_errors);
}

bool ChildProcess::Reap(int options)
{
    if (m_status)
        return true;
    int status = 0;
    const pid_t result = waitpid(m_pid, &status, options);
    // With WNOHANG, 0 means still running; that and -1 both give false. Once a status is stored,
    // later calls return true without waiting again.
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
    // A negative pid signals the whole group, whose id is the child's pid by the setpgid calls on
    // both sides.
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
    // If the child could not be reaped, it is reported as killed by SIGKILL.
    return m_status.value_or(ExitStatus { true, SIGKILL });
}

bool ChildProcess::WriteLine(const std::string& line)
{
    // Adds the newline; false when there is no input pipe or the write fell short.
    return m_input != -1 && WriteToPipe(m_input, line + "\n");
}

bool ChildProcess::ReadLine(std::string& line, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Lines already buffered from an earlier read are returned without polling.
    while (m_pendingOutput.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || m_output == -1)
            return false;
        pollfd watch { m_output, POLLIN, 0 };
        // A timeout or interrupted poll loops back to the deadline check.
        if (poll(&watch, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char chunk[256];
        const ssize_t got = read(m_output, chunk, sizeof chunk);
        // On EOF or a read error, any partial line stays in m_pendingOutput.
        if (got <= 0)
            return false;
        m_pendingOutput.append(chunk, static_cast<size_t>(got));
    }
    const size_t end = m_pendingOutput.find('\n');
    line = m_pendingOutput.substr(0, end);
    // Removes the returned line and its newline, keeping what follows for the next call.
    m_pendingOutput.erase(0, end + 1);
    return true;
}

std::string ChildProcess::Errors() const
{
    std::string text;
    if (m_errors == -1)
        return text;
    char chunk[4096];
    ssize_t got = 0;
    // pread at the count read so far leaves the file offset alone, so Errors can be called
    // repeatedly and always returns everything from the start.
    while ((got = pread(m_errors, chunk, sizeof chunk, static_cast<off_t>(text.size()))) > 0)
        text.append(chunk, static_cast<size_t>(got));
    return text;
}
