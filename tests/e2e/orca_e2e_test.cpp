// SPDX-License-Identifier: GPL-3.0-or-later
// What Orca, a real screen reader, says of the running tuner by itself:
// started as a user starts it, on a private desktop session's buses, while
// the private sound server plays a tone. Each row starts afresh, tunes with
// the keys as a blind user does, and then listens.

#include <algorithm>
#include <iostream>
#include <thread>

#include "tests/e2e/accessibility_bus.h"
#include "tests/e2e/orca_speech.h"
#include "tests/e2e/sound_session.h"

using namespace sound_session;

namespace {

constexpr const char* kFocusedDisplay = "Wskaźnik stroju dial";
constexpr const char* kToneA = "Struna A 110 Hz, wybrana automatycznie: czysto, jest sygnał";
constexpr const char* kStringE = "Struna E 330 Hz, wybrana automatycznie";
constexpr const char* kPaused = "Pauza, struna";
// A change is spoken within a second of the pass that shows it; the ring
// takes 0.74 s to hold the new sound and the server up to about 2 s to
// deliver its first blocks. Generous, for a loaded machine.
constexpr auto kSpeechLimit = 15s;
constexpr auto kSteadyTone = 10s;
constexpr size_t kMostSteadyUtterances = 2;

constexpr const char* kAboutLines[] = {
    "Zawirak ver. 1.0",
    "Tunerek umożliwia strojenie w podstawowej tonacji z dokładnością do 0.5Hz",
    "Automatyczny dobór struny jest dobry w przypadku dostrajania gitary, jednak",
    "przy duży rozregulowaniu zalecam ręczny wybór struny. Można tego dokonać",
    "wybierając odpowiednią opcję z menu, bądź szybciej - za pomocą scrolla.",
    "Aby wrócić do automatycznego kliknij prawym przyciskiem myszki na okienku.",
    "Szybkie strojenie zalecam w przypadku wolniejszych kompów, jest to jednak",
    "mniej dokładne.",
    "Acha i jeszcze jedno, nie odpowiadam za pozrywane struny ;)",
};

auto Contains(const std::string& part)
{
    return [part](const std::string& words) { return words.find(part) != std::string::npos; };
}

enum class Listen { ToneStarts, StringChanges, SteadyTone, Stop, AboutBox };

struct OrcaCase {
    const char* label;
    Listen listen;
};

} // namespace

class OrcaE2ETest : public SoundSession, public ::testing::WithParamInterface<OrcaCase> {
protected:
    void BeforeProgram() override
    {
        SoundSession::BeforeProgram();
        m_bus = std::make_unique<AccessibilityBus>(Display(), Artefacts(), Lifetime());
        // The speech plays into a sound server of its own, a second sound
        // card as it were: never into the tuner's input.
        m_speechSound = std::make_unique<PulseDaemon>(std::vector<std::string> { "--silent" }, Artefacts());
        // Orca first, as on a desktop where it runs before a program starts.
        m_orca = std::make_unique<OrcaSpeech>(m_bus->SessionBus(), Display(), m_speechSound->Server(), Artefacts(),
                                              Lifetime());
    }

    std::string SessionBus() const override { return m_bus->SessionBus(); }

    void TearDown() override
    {
        const std::vector<std::string> spoken = m_orca != nullptr ? m_orca->Spoken() : std::vector<std::string>();
        std::cout << "[ spoken   ] what Orca said (" << Artefacts() << "/orca-debug.log):\n";
        for (const std::string& words : spoken)
            std::cout << "             '" << words << "'\n";
        m_orca.reset();
        SoundSession::TearDown();
        m_bus.reset();
        m_speechSound.reset();
    }

    OrcaSpeech& Orca() { return *m_orca; }

    void Keys(const std::vector<const char*>& keys) { TypeKeys(keys, 400ms); }

    // Waits for words spoken after the first `from` utterances; fails the
    // test when none come.
    std::string Hear(size_t from, const std::string& part, const std::string& what)
    {
        const std::string words = Orca().WaitFor(from, Contains(part), kSpeechLimit);
        EXPECT_FALSE(words.empty()) << what << ": Orca did not say \"" << part << "\"";
        return words;
    }

private:
    std::unique_ptr<AccessibilityBus> m_bus;
    std::unique_ptr<PulseDaemon> m_speechSound;
    std::unique_ptr<OrcaSpeech> m_orca;
};

TEST_P(OrcaE2ETest, OrcaSpeaksTheReadingByItself)
{
    // Orca reads the display as it gets the keyboard.
    ASSERT_FALSE(Orca().WaitFor(0, Contains(kFocusedDisplay), kSpeechLimit).empty())
        << "Orca did not read the focused display";

    if (GetParam().listen == Listen::AboutBox) {
        // F10, Right, Right to "?", Enter: the About box, read whole.
        const size_t before = Orca().Spoken().size();
        Keys({ "F10", "Right", "Right", "Return" });
        const std::string about = Hear(before, "Parę słów o programie", "the About box");
        for (const char* line : kAboutLines) {
            const size_t at = about.find(line);
            EXPECT_NE(at, std::string::npos) << "Orca left out \"" << line << "\"";
            EXPECT_EQ(about.find(line, at + 1), std::string::npos) << "Orca said \"" << line << "\" twice";
        }
        Keys({ "Return" });
        ASSERT_FALSE(Program().WaitForExit(1s).has_value()) << "closing the About box ended the tuner";
        return;
    }

    if (GetParam().listen == Listen::ToneStarts)
        Daemon().Silence();
    // F10, Down, Enter: "Rozpocznij strojenie".
    Keys({ "F10", "Down", "Return" });
    size_t mark = Orca().Spoken().size();
    if (GetParam().listen == Listen::ToneStarts) {
        std::this_thread::sleep_for(kRingTime);
        mark = Orca().Spoken().size();
        Daemon().Checked("tone", { std::to_string(kToneHz) });
    }
    // No key is pressed from here on: the reading comes by itself.
    Hear(mark, kToneA, "the tone");
    mark = Orca().Spoken().size();

    switch (GetParam().listen) {
    case Listen::ToneStarts:
        break;
    case Listen::StringChanges:
        Daemon().Checked("tone", { "330" });
        Hear(mark, kStringE, "110 Hz changing to 330 Hz");
        break;
    case Listen::SteadyTone: {
        std::this_thread::sleep_for(kSteadyTone);
        const std::vector<std::string> spoken = Orca().Spoken();
        std::cout << "[ measured ] utterances during " << kSteadyTone.count() << " s of a steady tone: "
                  << spoken.size() - mark << "\n";
        EXPECT_LE(spoken.size() - mark, kMostSteadyUtterances) << "a steady tone keeps Orca talking";
        break;
    }
    case Listen::Stop:
        // F10, Down, Down, Enter: "Zatrzymaj strojenie".
        Keys({ "F10", "Down", "Down", "Return" });
        Hear(mark, kPaused, "stopping");
        break;
    case Listen::AboutBox:
        break;
    }
    ASSERT_FALSE(Program().WaitForExit(1s).has_value()) << "the tuner ended";
}

INSTANTIATE_TEST_SUITE_P(Orca, OrcaE2ETest,
                         ::testing::Values(OrcaCase { "tone_starts", Listen::ToneStarts },
                                           OrcaCase { "string_changes", Listen::StringChanges },
                                           OrcaCase { "steady_tone", Listen::SteadyTone },
                                           OrcaCase { "stop", Listen::Stop },
                                           OrcaCase { "about_box", Listen::AboutBox }),
                         [](const ::testing::TestParamInfo<OrcaCase>& info) { return std::string(info.param.label); });
