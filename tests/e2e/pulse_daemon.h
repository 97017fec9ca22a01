#pragma once

#include <string>
#include <vector>

#include "tests/e2e/command.h"

// A private PulseAudio daemon whose default source plays a sine tone, run
// by tests/support/pulse-daemon.sh in a directory of its own. Stopped when
// the object goes (its log is kept in `artefacts` first) or when the test
// process dies.
class PulseDaemon final {
public:
    // Throws std::runtime_error when the daemon does not come up.
    PulseDaemon(int toneHz, std::string artefacts);
    ~PulseDaemon();
    PulseDaemon(const PulseDaemon&) = delete;
    PulseDaemon& operator=(const PulseDaemon&) = delete;

    // The PULSE_SERVER value of the daemon.
    const std::string& Server() const { return m_server; }
    // Ends the tone: the source delivers silence.
    void Silence();
    // Kills the daemon at once, as a crash would.
    void Kill();

private:
    CommandResult Script(const std::vector<std::string>& arguments, std::chrono::milliseconds limit) const;
    void Checked(const std::vector<std::string>& arguments) const;

    std::string m_directory;
    std::string m_artefacts;
    std::string m_server;
};
