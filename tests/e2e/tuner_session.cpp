// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/tuner_session.h"

#include <filesystem>
#include <iostream>
#include <thread>

#include "tests/e2e/display_pixels.h"
#include "tests/e2e/e2e_paths.h"
#include "tests/e2e/runtime_dir.h"
#include "tests/e2e/status_text_reference.h"

namespace {

// Parameterised names contain '/', which would make a nested path:
// "Sources/SteadyToneE2ETest.TheDisplayShowsTheSignalEveryTime/0" becomes
// "Sources_SteadyToneE2ETest.TheDisplayShowsTheSignalEveryTime_0".
std::string ArtefactsDirectory()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    return std::string(e2e::kOutputRoot) + "/" + name;
}

} // namespace

void TunerSession::SetUp()
{
    m_artefacts = ArtefactsDirectory();
    // Clears what an earlier run of the same test left, so the directory holds this run's files
    // only.
    std::filesystem::remove_all(m_artefacts);
    std::filesystem::create_directories(m_artefacts);

    // The server comes first because every later helper is built on its Display(); the program
    // starts only after BeforeProgram.
    m_server = std::make_unique<XServer>(m_artefacts + "/xvfb.log", Lifetime());
    m_queries = std::make_unique<XWindowQueries>(Display());
    m_input = std::make_unique<XInput>(Display());
    m_shots = std::make_unique<ScreenShots>(Display(), m_artefacts);
    BeforeProgram();
    m_program = std::make_unique<TunerProgram>(
        TunerLaunch { Display(), PulseServer(), m_artefacts + "/zawirak.log", Lifetime(), SessionBus() });
    m_menus = std::make_unique<TunerMenus>(*m_program, *m_queries, *m_input, *m_shots);
    // The bar is read once the window shows its first picture (the lamps
    // are drawn by every pass).
    const QImage first = m_shots->TakeWhen("started", [this](const QImage& screen) {
        const QImage client = m_program->ClientArea(screen);
        return client.pixel(display_pixels::LampBodyCentre(0)) == display_pixels::kDarkLamp;
    }, e2e::kReactionLimit);
    // The entries must be known before a test opens a menu or asks for an entry's point.
    m_menus->FindEntries(first);
}

void TunerSession::TearDown()
{
    // Menus go before the program they refer to, and the program ends while its X server still
    // runs.
    m_menus.reset();
    m_program.reset();
    m_server.reset();
    if (HasFailure()) {
        std::cout << "Screenshots and logs of this test: " << m_artefacts << "\n";
        // SetUp may have thrown before the screenshot helper existed.
        if (m_shots)
            for (const std::string& file : m_shots->Files())
                std::cout << "  " << file << "\n";
    }
}

std::string TunerSession::PulseServer() const
{
    // A socket path under the private runtime directory, where no server is started by default.
    return "unix:" + PrivateRuntimeDir() + "/no-sound-server/native";
}

QImage TunerSession::ClientShot(const std::string& label)
{
    return m_program->ClientArea(m_shots->Take(label));
}

void TunerSession::TypeKeys(const std::vector<const char*>& keys, std::chrono::milliseconds pause)
{
    for (size_t k = 0; k < keys.size(); ++k) {
        // The first key goes to the tuner's window; later ones go to whatever has the keyboard,
        // such as a popup the first one opened.
        if (k == 0)
            Input().Key(Program().Window(), keys[k]);
        else
            Input().Press(keys[k]);
        std::this_thread::sleep_for(pause);
    }
}

QImage TunerSession::ClientShotWhen(const std::string& label, const std::function<bool(const QImage&)>& done,
                                    std::chrono::milliseconds limit)
{
    return m_program->ClientArea(
        m_shots->TakeWhen(label, [&](const QImage& screen) { return done(m_program->ClientArea(screen)); }, limit));
}

const QImage& TunerSession::ExpectedStatus(const std::string& text)
{
    // Each text's reference is drawn once by the external tool and reused by later calls.
    auto found = m_expectedStatus.find(text);
    if (found == m_expectedStatus.end())
        found = m_expectedStatus.emplace(text, StatusTextReference(Display(), *m_shots, text)).first;
    return found->second;
}

bool TunerSession::StatusShows(const QImage& client, const std::string& text)
{
    // Any pixel that differs from the reference means the text is not shown.
    return display_pixels::DifferingPixels(client.copy(display_pixels::kStatusBand), ExpectedStatus(text)) == 0;
}
