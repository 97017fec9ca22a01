// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/child_environment.h"

namespace {

// How long the constructor waits for Xvfb to report its display number before giving up.
constexpr std::chrono::milliseconds kStartLimit(10000);

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Screen()
{
    // Builds Xvfb's -screen argument from the class constants, for example "1024x768x24", with a
    // depth of 24 bits.
    return std::to_string(XServer::kScreenWidth) + "x" + std::to_string(XServer::kScreenHeight) + "x24";
}

} // namespace

XServer::XServer(const std::string& logPath, std::chrono::seconds lifetime)
{
    int fds[2];
    // The write end is handed to Xvfb as its descriptor 3. O_CLOEXEC stops either end from leaking
    // into programs that are exec'd later.
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe2 failed");
    // If the log cannot be opened this is -1. It is still passed as the child's output and is then
    // not closed.
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // Xvfb writes its display number to descriptor 3 once it accepts connections.
    m_process = std::make_unique<ChildProcess>(ChildSpec {
        { "timeout", "-k", "5", std::to_string(lifetime.count()), "Xvfb", "-displayfd", "3", "-nolisten", "tcp",
          "-noreset", "-screen", "0", Screen(), "-dpi", "96" },
        ChildEnvironment().Entries(), log, log, fds[1] });
    // The parent's copy of the write end must be closed, or read would never see end of file once
    // Xvfb has exited.
    close(fds[1]);
    if (log != -1)
        close(log);

    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    // The loop stops on a complete line, at the deadline, or when the child has exited. A 100 ms
    // poll keeps both checks frequent.
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline &&
           m_process->Running()) {
        pollfd fd { fds[0], POLLIN, 0 };
        if (poll(&fd, 1, 100) <= 0)
            continue;
        char buffer[16];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        // A result of 0 means every writer closed the pipe, and -1 means a read error; in either
        // case no number will arrive.
        if (n <= 0)
            break;
        number.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    // Only a newline-terminated number counts as started, because digits without one may be
    // partial.
    if (number.find('\n') == std::string::npos)
        throw std::runtime_error("Xvfb did not come up; its log:\n" + ReadFile(logPath));
    // For example, "7\n" gives the display ":7".
    m_display = ":" + number.substr(0, number.find('\n'));
}

XServer::~XServer() = default;
