/*
 * Starts a private PulseAudio daemon through the pulse-daemon.sh script in a fresh directory under
 * /tmp, and takes the daemon's PULSE_SERVER value from the first line the script prints. Every
 * later command (silence, kill, stop) goes through Script and names that same directory. Checked
 * turns a failing command into an exception. The destructor keeps the daemon's log among the
 * artefacts before it stops the daemon and removes the directory.
 */
#include "tests/e2e/pulse_daemon.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "tests/e2e/child_environment.h"
#include "tests/e2e/e2e_limits.h"
#include "tests/e2e/e2e_paths.h"

namespace {

using namespace std::chrono_literals;

// The script waits at most about 15 s for the daemon to serve.
constexpr std::chrono::milliseconds kStartLimit = 20s;
// Also bounds the stop that is run when a start fails.
constexpr std::chrono::milliseconds kStopLimit = 10s;

std::string NewDirectory()
{
    // A short path: the daemon's socket lives in it.
    char pattern[] = "/tmp/zawirak-pulse-XXXXXX";
    // mkdtemp replaces the XXXXXX in the writable array with a unique suffix and creates the
    // directory.
    if (mkdtemp(pattern) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

std::string FirstLine(const std::string& text)
{
    // Without a newline, npos as the count keeps the whole text.
    return text.substr(0, text.find('\n'));
}

} // namespace

PulseDaemon::PulseDaemon(int toneHz, std::string artefacts)
    : m_directory(NewDirectory()), m_artefacts(std::move(artefacts))
{
    // The daemon ends when this test process does, or after the lifetime.
    const CommandResult started =
        Script({ "start", m_directory, "--tone", std::to_string(toneHz), "--lifetime",
                 std::to_string(e2e::kLifetime.count()), "--owner", std::to_string(getpid()) },
               kStartLimit);
    const std::string prefix = "PULSE_SERVER=";
    const std::string line = FirstLine(started.out);
    // "PULSE_SERVER=unix:/tmp/zawirak-pulse-ab12cd/native" gives m_server
    // "unix:/tmp/zawirak-pulse-ab12cd/native". On failure, stop runs first so that a half-started
    // daemon does not linger.
    if (!started.Succeeded() || line.rfind(prefix, 0) != 0) {
        Script({ "stop", m_directory }, kStopLimit);
        throw std::runtime_error("the PulseAudio daemon did not start: " + started.Describe());
    }
    m_server = line.substr(prefix.size());
}

PulseDaemon::~PulseDaemon()
{
    std::error_code ignored;
    // Errors are collected rather than thrown, so a missing log never keeps the destructor from
    // stopping the daemon.
    std::filesystem::copy_file(m_directory + "/daemon.log", m_artefacts + "/pulse-daemon.log",
                               std::filesystem::copy_options::overwrite_existing, ignored);
    Script({ "stop", m_directory }, kStopLimit);
    // stop removes only what start made; an empty directory may be left.
    std::filesystem::remove(m_directory, ignored);
}

CommandResult PulseDaemon::Script(const std::vector<std::string>& arguments, std::chrono::milliseconds limit) const
{
    // The script path comes first, and the caller's arguments follow it.
    std::vector<std::string> argv { e2e::kPulseDaemonScript };
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunCommand(argv, ChildEnvironment().Entries(), limit);
}

void PulseDaemon::Checked(const std::vector<std::string>& arguments) const
{
    const CommandResult result = Script(arguments, e2e::kCommandLimit);
    if (!result.Succeeded())
        throw std::runtime_error("pulse-daemon.sh " + arguments.front() + " failed: " + result.Describe());
}

void PulseDaemon::Silence()
{
    Checked({ "silence", m_directory });
}

void PulseDaemon::Kill()
{
    Checked({ "kill", m_directory });
}
