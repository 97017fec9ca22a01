// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/command.h"

// A private PulseAudio daemon for one test, run by
// tests/support/pulse-daemon.sh in a fresh directory of its own. Stopped
// (its directory removed) when the object goes, whatever the test's outcome,
// or within a second of the test process dying.
class PulseDaemon final {
public:
    // How long one run of the script may take; a start waits up to about 15 s.
    static constexpr std::chrono::milliseconds kScriptLimit { 20000 };
    // The daemon ends itself after this long unless told otherwise.
    static constexpr std::chrono::seconds kDefaultLifetime { 120 };

    // `options` are those of "pulse-daemon.sh start" ("--tone", "110";
    // "--silent"; "--no-source"; "--lifetime", "900" instead of the
    // default). When `artefacts` is not empty, the daemon's log is kept
    // there as pulse-daemon.log when the object goes. Throws
    // std::runtime_error when the daemon does not come up.
    explicit PulseDaemon(const std::vector<std::string>& options = {}, std::string artefacts = {});
    ~PulseDaemon();
    PulseDaemon(const PulseDaemon&) = delete;
    PulseDaemon& operator=(const PulseDaemon&) = delete;

    // The PULSE_SERVER value of the daemon: "unix:<directory>/native".
    const std::string& Server() const { return m_server; }
    const std::string& Directory() const { return m_directory; }
    // Sets PULSE_SERVER of this process to the daemon. Call it before any
    // capture device is made.
    void UseInThisProcess() const;
    // The daemon's process id, 0 when it has none (it has been killed).
    pid_t Pid() const;

    // Runs "pulse-daemon.sh <command> <directory> <arguments>".
    CommandResult Run(const std::string& command, const std::vector<std::string>& arguments = {},
                      std::chrono::milliseconds limit = kScriptLimit) const;
    // The same, throwing std::runtime_error when the command fails.
    void Checked(const std::string& command, const std::vector<std::string>& arguments = {}) const;
    // Ends the tone: the source delivers silence.
    void Silence() const { Checked("silence"); }
    // Kills the daemon at once, as a crash would.
    void Kill() const { Checked("kill"); }

private:
    std::string m_directory;
    std::string m_artefacts;
    std::string m_server;
};
