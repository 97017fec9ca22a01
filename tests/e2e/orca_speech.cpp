// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/orca_speech.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <thread>

#include "tests/e2e/runtime_dir.h"
#include "tests/support/child_environment.h"

namespace {

// Debian's interpreter, the one Orca is installed for.
constexpr const char* kPython = "/usr/bin/python3";
// Marks the debug log lines that carry speech; the quoted words follow directly after it.
constexpr const char* kSpeechMark = "SPEECH OUTPUT: '";
// Orca speaks this first, so hearing it shows that Orca is up and speaking.
constexpr const char* kFirstWords = "Screen reader on.";
// Orca starts its speech server and registers with the accessibility bus
// before it speaks: a loaded machine may take a while.
constexpr std::chrono::milliseconds kStartLimit(45000);
constexpr std::chrono::milliseconds kPollInterval(100);

} // namespace

OrcaSpeech::OrcaSpeech(const std::string& sessionBus, const std::string& display, const std::string& pulseServer,
                       const std::string& artefacts, std::chrono::seconds lifetime)
    : m_logPath(artefacts + "/orca-debug.log")
{
    // mkdir's result is not checked, so a home directory left by an earlier run is used as it is.
    const std::string home = artefacts + "/orca-home";
    mkdir(home.c_str(), 0700);
    ChildEnvironment env;
    env.Set("DISPLAY", display)
        .Set("DBUS_SESSION_BUS_ADDRESS", sessionBus)
        .Set("XDG_RUNTIME_DIR", PrivateRuntimeDir())
        .Set("HOME", home)
        .Set("PULSE_SERVER", pulseServer);
    // Orca's stdout and stderr both go to orca.log; the parent closes its own descriptor once the
    // child has been started.
    const int log = open((artefacts + "/orca.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // timeout sends TERM after `lifetime` seconds and KILL 5 s after that, so Orca cannot outlive
    // the test run.
    m_process = std::make_unique<ChildProcess>(ChildSpec {
        { "timeout", "-k", "5", std::to_string(lifetime.count()), kPython, ZAWIRAK_E2E_ORCA_LAUNCH, m_logPath },
        env.Entries(), log, log, -1 });
    if (log != -1)
        close(log);
    // Looks from the very first utterance for exactly these words; an empty result means
    // kStartLimit ran out.
    if (WaitFor(0, [](const std::string& words) { return words == kFirstWords; }, kStartLimit).empty())
        throw std::runtime_error("Orca did not say \"" + std::string(kFirstWords) + "\"; see " + m_logPath);
}

OrcaSpeech::~OrcaSpeech()
{
    m_process->Stop();
}

// Rereads the whole log on every call and keeps no state, so the indices callers pass as `from`
// stay valid while the log only grows.
std::vector<std::string> OrcaSpeech::Spoken() const
{
    std::vector<std::string> spoken;
    std::ifstream log(m_logPath);
    std::string line;
    while (std::getline(log, line)) {
        const size_t mark = line.find(kSpeechMark);
        if (mark == std::string::npos)
            continue;
        // 'words'{'voice': ...} or 'words' {...}: the words end at the last
        // quote before the voice.
        const size_t start = mark + std::string(kSpeechMark).size();
        // For "SPEECH OUTPUT: 'Pauza, struna'{'voice': 1}", rfind finds the voice brace, and the
        // quote search from just before it finds the quote that closes the words, giving "Pauza,
        // struna". Without a voice, the line's last quote closes the words.
        const size_t voice = line.rfind("{'");
        const size_t end = line.rfind('\'', voice == std::string::npos || voice == 0 ? std::string::npos : voice - 1);
        // The opening quote lies before `start`, so a line whose only quote is that one gives no
        // utterance.
        if (end != std::string::npos && end >= start)
            spoken.push_back(line.substr(start, end - start));
    }
    return spoken;
}

std::string OrcaSpeech::WaitFor(size_t from, const std::function<bool(const std::string&)>& heard,
                                std::chrono::milliseconds limit) const
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // do-while: the log is read at least once, even with a zero limit. The first match at or after
    // index `from` is returned.
    do {
        const std::vector<std::string> spoken = Spoken();
        for (size_t k = from; k < spoken.size(); ++k)
            if (heard(spoken[k]))
                return spoken[k];
        std::this_thread::sleep_for(kPollInterval);
    } while (std::chrono::steady_clock::now() < deadline);
    return {};
}
