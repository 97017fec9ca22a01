// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/pulse_daemon.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tests/support/child_environment.h"

namespace {

// Path of the control script, fixed at build time by the macro.
constexpr const char* kScript = ZAWIRAK_PULSE_DAEMON_SCRIPT;

std::string NewDirectory()
{
    // A short path: the daemon's socket lives in it.
    char pattern[] = "/tmp/zawirak-pulse-XXXXXX";
    // mkdtemp fills in the XXXXXX of `pattern` in place and creates the directory, which is why
    // the filled buffer is returned.
    if (mkdtemp(pattern) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

std::string FirstLine(const std::string& text)
{
    // With no newline, find gives npos and the whole text is kept; an empty text gives an empty
    // line.
    return text.substr(0, text.find('\n'));
}

} // namespace

PulseDaemon::PulseDaemon(const std::vector<std::string>& options, std::string artefacts)
    : m_directory(NewDirectory()), m_artefacts(std::move(artefacts))
{
    // The daemon ends when this test process does, or after its lifetime;
    // an option given later by the caller wins.
    std::vector<std::string> arguments { "--lifetime", std::to_string(kDefaultLifetime.count()), "--owner",
                                         std::to_string(getpid()) };
    // The defaults come first so that a repeated option from the caller follows them.
    arguments.insert(arguments.end(), options.begin(), options.end());
    const CommandResult started = Run("start", arguments);
    const std::string prefix = "PULSE_SERVER=";
    const std::string line = FirstLine(started.out);
    // rfind at position 0 is a starts-with test on the first line of the script's output.
    if (!started.Succeeded() || line.rfind(prefix, 0) != 0) {
        // Stop and remove even on a failed start so nothing half-started lingers; remove deletes
        // the directory only if it is empty, and errors only set `ignored`.
        Run("stop");
        std::error_code ignored;
        std::filesystem::remove(m_directory, ignored);
        throw std::runtime_error("the PulseAudio daemon did not start: " + started.Describe());
    }
    // E.g. "PULSE_SERVER=unix:/tmp/zawirak-pulse-ab12cd/native" leaves
    // "unix:/tmp/zawirak-pulse-ab12cd/native".
    m_server = line.substr(prefix.size());
}

PulseDaemon::~PulseDaemon()
{
    std::error_code ignored;
    // The log is copied before stop runs; a missing log or a failed copy only sets `ignored`.
    if (!m_artefacts.empty())
        std::filesystem::copy_file(m_directory + "/daemon.log", m_artefacts + "/pulse-daemon.log",
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    Run("stop");
    // stop removes only what start made; an empty directory may be left.
    std::filesystem::remove(m_directory, ignored);
}

void PulseDaemon::UseInThisProcess() const
{
    setenv("PULSE_SERVER", m_server.c_str(), 1);
}

pid_t PulseDaemon::Pid() const
{
    // When the pid file is missing or unreadable, the extraction fails and pid stays 0, the "no
    // process" answer.
    std::ifstream in(m_directory + "/run/pid");
    pid_t pid = 0;
    in >> pid;
    return pid;
}

CommandResult PulseDaemon::Run(const std::string& command, const std::vector<std::string>& arguments,
                               std::chrono::milliseconds limit) const
{
    // The script always gets the command and this daemon's directory first, then the arguments.
    std::vector<std::string> argv { kScript, command, m_directory };
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunCommand(argv, ChildEnvironment().Entries(), limit);
}

void PulseDaemon::Checked(const std::string& command, const std::vector<std::string>& arguments) const
{
    // Uses the default kScriptLimit, like every call through Checked.
    const CommandResult result = Run(command, arguments);
    if (!result.Succeeded())
        throw std::runtime_error("pulse-daemon.sh " + command + " failed: " + result.Describe());
}
