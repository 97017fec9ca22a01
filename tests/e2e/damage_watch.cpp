// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/damage_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/e2e/e2e_limits.h"
#include "tests/e2e/e2e_paths.h"
#include "tests/e2e/runtime_dir.h"
#include "tests/support/child_environment.h"
#include "tests/support/child_process.h"

namespace {

// damage_log writes this as its first line once the window is watched.
constexpr const char* kReady = "ready";
constexpr std::chrono::milliseconds kPollStep(20);

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::unique_ptr<ChildProcess> Start(const std::string& display, XWindowId window, const std::string& logPath)
{
    ChildEnvironment env;
    env.Set("DISPLAY", display).Set("XDG_RUNTIME_DIR", PrivateRuntimeDir());
    // Truncating the log leaves no "ready" from an earlier run for the constructor to find too
    // soon.
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (log == -1)
        throw std::runtime_error("cannot write " + logPath);
    auto process = std::make_unique<ChildProcess>(
        ChildSpec { .argv = { e2e::kDamageLog, std::to_string(window) }, .env = env.Entries(), .stdoutFd = log,
                    .collectErrors = true });
    // The child now has the log as its standard output; this process needs no descriptor of its
    // own.
    close(log);
    return process;
}

} // namespace

// m_logPath is declared before m_process, so it is already set when Start reads it here.
DamageWatch::DamageWatch(const std::string& display, XWindowId window, std::string logPath)
    : m_logPath(std::move(logPath)), m_process(Start(display, window, m_logPath))
{
    const auto deadline = std::chrono::steady_clock::now() + e2e::kReactionLimit;
    // The log is polled every 20 ms until it begins with "ready"; a tool that has exited fails at
    // once, with its collected errors.
    while (ReadFile(m_logPath).rfind(kReady, 0) != 0) {
        if (!m_process->Running() || std::chrono::steady_clock::now() >= deadline)
            throw std::runtime_error("damage_log did not begin to watch: " + m_process->Errors());
        std::this_thread::sleep_for(kPollStep);
    }
}

// Defined here, where ChildProcess is a complete type, as the unique_ptr needs for its deletion.
DamageWatch::~DamageWatch() = default;

std::vector<std::chrono::steady_clock::time_point> DamageWatch::Times() const
{
    std::vector<std::chrono::steady_clock::time_point> times;
    std::istringstream lines(ReadFile(m_logPath));
    std::string line;
    // Past the "ready" line, each line is a steady_clock count in microseconds; reading stops at
    // the first that is not a number.
    std::getline(lines, line); // "ready"
    long long microseconds = 0;
    while (lines >> microseconds)
        times.emplace_back(std::chrono::microseconds(microseconds));
    return times;
}
