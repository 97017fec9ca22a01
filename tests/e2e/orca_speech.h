// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

// Orca, Debian's screen reader, started as a user starts it on a desktop
// session's buses and display. It speaks through speech-dispatcher, which
// plays into the sound server `pulseServer` (without a sound output it
// refuses to start, and Orca then says nothing); what Orca says is read back
// from its debug log, whose "SPEECH OUTPUT:" lines hold every utterance as
// it goes to the speech server (tests/e2e/orca_launch.py has Orca write that
// log a line at a time). A fresh home keeps its settings Orca's own
// defaults. Ended when the object goes.
class OrcaSpeech final {
public:
    // Starts Orca and waits for its first words ("Screen reader on.").
    // Throws std::runtime_error when it does not speak them in time.
    OrcaSpeech(const std::string& sessionBus, const std::string& display, const std::string& pulseServer,
               const std::string& artefacts, std::chrono::seconds lifetime);
    ~OrcaSpeech();
    OrcaSpeech(const OrcaSpeech&) = delete;
    OrcaSpeech& operator=(const OrcaSpeech&) = delete;

    // Every utterance so far, oldest first.
    std::vector<std::string> Spoken() const;
    // Waits until an utterance after the first `from` holds `heard`, or
    // `limit` passes; returns that utterance, or "" when none came.
    std::string WaitFor(size_t from, const std::function<bool(const std::string&)>& heard,
                        std::chrono::milliseconds limit) const;

private:
    std::unique_ptr<ChildProcess> m_process;
    std::string m_logPath;
};
