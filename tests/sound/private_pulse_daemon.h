#pragma once

// A private PulseAudio daemon for one test, run through
// tests/support/pulse-daemon.sh in a fresh temporary directory, and stopped
// (its directory removed) when the object goes, whatever the test's outcome.

#include <string>
#include <sys/types.h>

class CPrivatePulseDaemon final {
public:
    // `options` are those of "pulse-daemon.sh start" (--tone HZ, --silent,
    // --no-source). If this process dies without stopping the daemon, the
    // daemon is stopped within a second all the same.
    explicit CPrivatePulseDaemon(const std::string& options = "");
    ~CPrivatePulseDaemon();
    CPrivatePulseDaemon(const CPrivatePulseDaemon&) = delete;
    CPrivatePulseDaemon& operator=(const CPrivatePulseDaemon&) = delete;

    bool IsReady() const { return m_bReady; }
    // "unix:<dir>/native".
    std::string Server() const;
    // Sets PULSE_SERVER of this process to the daemon. Call it before any
    // capture device is made.
    void UseInThisProcess() const;
    // Runs "pulse-daemon.sh <command> <dir> <arguments>" ("tone", "440";
    // "silence"; "kill"; ...); true when it succeeded.
    bool Run(const std::string& command, const std::string& arguments = "") const;
    pid_t Pid() const;

private:
    std::string m_dir;
    bool m_bReady { false };
};
