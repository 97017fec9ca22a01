// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/command.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <stdexcept>

namespace {

// timeout(1) sends SIGKILL this long after its SIGTERM; we give up after that.
constexpr std::chrono::milliseconds kKillAfter(1000);
// Extra slack after timeout(1)'s own kill before RunCommand stops waiting: with a limit of 20000
// ms the deadline lies 20000 + 1000 + 1500 = 22500 ms after the start.
constexpr std::chrono::milliseconds kGrace(1500);

// Owns both ends of a close-on-exec pipe; each end is closed at most once, so an early CloseWrite
// followed by the destructor is fine.
class Pipe final {
public:
    Pipe()
    {
        if (pipe2(m_fds.data(), O_CLOEXEC) != 0)
            throw std::runtime_error("pipe2 failed");
    }
    ~Pipe()
    {
        CloseRead();
        CloseWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    int ReadEnd() const { return m_fds[0]; }
    int WriteEnd() const { return m_fds[1]; }
    void CloseRead() { Close(m_fds[0]); }
    void CloseWrite() { Close(m_fds[1]); }

private:
    // Resetting to -1 keeps a second call from closing a descriptor number that may since have
    // been reused.
    static void Close(int& fd)
    {
        if (fd != -1)
            close(fd);
        fd = -1;
    }
    std::array<int, 2> m_fds { -1, -1 };
};

// Formats a limit as decimal seconds for timeout(1), e.g. 1000 ms gives "1.000" and 20000 ms gives
// "20.000".
std::string Seconds(std::chrono::milliseconds limit)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", limit.count() / 1000.0);
    return text;
}

// Reads both pipes until they are closed or the deadline passes.
void Drain(Pipe& out, Pipe& err, std::string& outText, std::string& errText,
           std::chrono::steady_clock::time_point deadline)
{
    bool outOpen = true;
    bool errOpen = true;
    while (outOpen || errOpen) {
        // Recomputed on every turn so that the waits together never run past the deadline; under
        // one millisecond left truncates to 0 and ends the loop.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return;
        // poll ignores an entry whose descriptor is -1, so a stream that has ended stays in the
        // array without being watched.
        std::array<pollfd, 2> fds { pollfd { outOpen ? out.ReadEnd() : -1, POLLIN, 0 },
                                    pollfd { errOpen ? err.ReadEnd() : -1, POLLIN, 0 } };
        // A timeout or an interrupted poll reads nothing; the loop then checks the deadline again.
        if (poll(fds.data(), fds.size(), static_cast<int>(left.count())) <= 0)
            continue;
        char buffer[4096];
        // Any event, including a hang-up with no data, leads to a read; 0 (end of file) or an
        // error marks the stream as ended, which happens only once every holder of the write end
        // has closed it.
        if (fds[0].revents != 0) {
            const ssize_t n = read(out.ReadEnd(), buffer, sizeof buffer);
            if (n > 0)
                outText.append(buffer, static_cast<size_t>(n));
            else
                outOpen = false;
        }
        if (fds[1].revents != 0) {
            const ssize_t n = read(err.ReadEnd(), buffer, sizeof buffer);
            if (n > 0)
                errText.append(buffer, static_cast<size_t>(n));
            else
                errOpen = false;
        }
    }
}

} // namespace

std::string CommandResult::Describe() const
{
    std::string text = status ? status->Describe() : std::string("did not end in time");
    if (!err.empty())
        text += "; stderr: " + err;
    return text;
}

CommandResult RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                         std::chrono::milliseconds limit)
{
    // The command becomes "timeout -k 1.000 <limit> argv...": SIGTERM at the limit, then SIGKILL a
    // second later if it still runs.
    std::vector<std::string> wrapped { "timeout", "-k", Seconds(kKillAfter), Seconds(limit) };
    wrapped.insert(wrapped.end(), argv.begin(), argv.end());

    Pipe out;
    Pipe err;
    CommandResult result;
    // Taken before the child starts, so the start-up time counts against the deadline too.
    const auto deadline = std::chrono::steady_clock::now() + limit + kKillAfter + kGrace;
    ChildProcess child(ChildSpec { wrapped, env, out.WriteEnd(), err.WriteEnd(), -1 });
    // The parent must drop its copies of the write ends at once; while it holds one, the read ends
    // never report end of file and Drain would wait out the whole deadline.
    out.CloseWrite();
    err.CloseWrite();
    Drain(out, err, result.out, result.err, deadline);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // WaitFor gets whatever time Drain left, clamped at zero, so an expired deadline becomes a
    // single check.
    result.status = child.WaitFor(std::max(left, std::chrono::milliseconds(0)));
    // A child still running is ended and reaped by Stop; status stays empty, so Describe reports
    // "did not end in time".
    if (!result.status)
        child.Stop();
    return result;
}
