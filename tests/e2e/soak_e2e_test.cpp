// SPDX-License-Identifier: GPL-3.0-or-later
// A long run of the real program with a tone from a private PulseAudio
// daemon, under input that comes back again and again: the wheel, the About
// box, stopping and starting tuning, minimising and restoring. The tone
// comes from a sine source that hands out two seconds at a time, as some
// inputs do. Throughout, the tuner must tick about ten times a second while
// tuning runs and the window shows, every look at the display in those
// stretches must show the tone as a signal, and the resident memory must
// not grow.
//
// It runs for ZAWIRAK_SOAK_SECONDS seconds (60 if unset). The ctest entry
// allows for the default; for a longer run start the test program itself:
//   ZAWIRAK_SOAK_SECONDS=600 build/tests/e2e/e2e_soak_tests

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

#include "tests/e2e/menu_items.h"
#include "tests/e2e/process_memory.h"
#include "tests/e2e/redraw_figures.h"
#include "tests/e2e/sound_session.h"
#include "tests/e2e/thread_wakes.h"
#include "tests/e2e/tuner_session.h"
#include "tests/e2e/x_window_state.h"
#include "tests/support/pulse_daemon.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

using sound_session::kToneHz;
constexpr std::chrono::seconds kDefaultDuration = 60s;
// Beyond the run itself: start-up, the last checks and the end.
constexpr std::chrono::seconds kLifetimeMargin = 180s;
// After the first round of input, before the memory is first read.
constexpr std::chrono::milliseconds kSettle = 3s;
// A restored window is drawn anew; looks wait this long for it.
constexpr std::chrono::milliseconds kRestoreSettle = 300ms;

using namespace menu_items;

constexpr const char* kAboutCaption = "^Parę słów o programie";
constexpr QPoint kWheelPoint(200, 165);

// What is asserted: generous bounds of a working program, which ticks ten
// times a second and keeps what it allocates for the display, the About box
// and the capture from the first round on. A tick that changes no pixel
// sends nothing to the screen, so ticks are counted as the window thread's
// wake-ups, not as redraws.
constexpr double kFewestTicksPerSecond = 5.0;
constexpr std::chrono::milliseconds kLongestGap = 1000ms;
constexpr long kMostGrowthKiB = 8 * 1024;

std::chrono::seconds SoakDuration()
{
    const char* text = std::getenv("ZAWIRAK_SOAK_SECONDS");
    if (text == nullptr || *text == '\0')
        return kDefaultDuration;
    char* end = nullptr;
    const long seconds = std::strtol(text, &end, 10);
    if (*end != '\0' || seconds <= 0)
        throw std::invalid_argument(std::string("ZAWIRAK_SOAK_SECONDS is not a number of seconds: ") + text);
    return std::chrono::seconds(seconds);
}

std::string ProcessName(long pid)
{
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

} // namespace

class SoakE2ETest : public TunerSession {
protected:
    void BeforeProgram() override
    {
        m_daemon = std::make_unique<PulseDaemon>(
            std::vector<std::string> { "--source", "sine", "--tone", std::to_string(kToneHz), "--lifetime",
                                       std::to_string(Lifetime().count()) },
            Artefacts());
    }
    std::string PulseServer() const override { return m_daemon->Server(); }
    std::chrono::seconds Lifetime() const override { return m_duration + kLifetimeMargin; }

    void Tuning(size_t item, const std::string& label) { Menus().Choose(BarEntry::Tuning, kTuningItems, item, label); }

    // The stretches of time in which tuning runs and the window shows.
    void Watch() { m_watched.push_back(TimeSpan { Clock::now(), {} }); }
    void Unwatch() { m_watched.back().end = Clock::now(); }

    // One round of every kind of input; `round` varies the details.
    void Round(int round)
    {
        const std::string name = std::to_string(round);
        const int wheelSteps[] = { XInput::kWheelUp, XInput::kWheelUp, XInput::kWheelDown };
        for (int button : wheelSteps) {
            Input().Click(ScreenPoint(kWheelPoint), button);
            std::this_thread::sleep_for(150ms);
        }

        // Ticks go on while the About box is open, but it covers the whole
        // window: nothing of their drawing can be seen.
        Unwatch();
        Input().Click(Menus().EntryPoint(BarEntry::About));
        const std::vector<XWindowId> boxes = Queries().WaitForWindows(kAboutCaption);
        ASSERT_EQ(boxes.size(), 1u) << "round " << round << ": \"?\" opened no About box";
        std::this_thread::sleep_for(500ms);
        Input().Key(boxes.front(), round % 2 == 0 ? "Escape" : "Return");
        WaitUntilAboutClosed(round);
        Watch();

        Unwatch();
        Tuning(kStop, "stop-" + name);
        std::this_thread::sleep_for(700ms);
        Tuning(kStart, "start-" + name);
        Watch();
        m_looks->For(1s);

        Unwatch();
        MinimiseWindow(Display(), Program().Window());
        std::this_thread::sleep_for(1s);
        RestoreWindow(Display(), Program().Window());
        Watch();
        std::this_thread::sleep_for(kRestoreSettle);
        m_looks->For(2s - kRestoreSettle);
        ASSERT_TRUE(Program().Running()) << "the program ended in round " << round;
    }

    // The watched stretches, in microseconds of the steady clock.
    void KeepWatched(const std::string& path) const
    {
        std::ofstream out(path);
        const auto microseconds = [](Clock::time_point at) {
            return std::chrono::duration_cast<std::chrono::microseconds>(at.time_since_epoch()).count();
        };
        for (const TimeSpan& span : m_watched)
            out << microseconds(span.begin) << " " << microseconds(span.end) << "\n";
    }

    void WaitUntilAboutClosed(int round)
    {
        const auto deadline = Clock::now() + e2e::kReactionLimit;
        while (!Queries().VisibleWindows("--name", kAboutCaption).empty()) {
            ASSERT_LT(Clock::now(), deadline) << "round " << round << ": the About box stayed open";
            std::this_thread::sleep_for(50ms);
        }
    }

    const std::chrono::seconds m_duration { SoakDuration() };
    std::vector<TimeSpan> m_watched;
    // The looks at the display while tuning runs and the window shows.
    std::unique_ptr<sound_session::SignalLooks> m_looks;

private:
    std::unique_ptr<PulseDaemon> m_daemon;
};

TEST_F(SoakE2ETest, KeepsTickingAndHoldsItsMemoryUnderRepeatedInput)
{
    const Clock::time_point end = Clock::now() + m_duration;
    const long pid = Queries().ProcessId(Program().Window());
    ASSERT_EQ(ProcessName(pid), "zawirak");
    const ThreadWakeWatch wakes(pid);
    m_looks = std::make_unique<sound_session::SignalLooks>(Display(), Program().ClientRect(), Shots());

    Tuning(kStart, "start");
    Watch();
    // The first round makes everything the program keeps for later ones.
    ASSERT_NO_FATAL_FAILURE(Round(0));
    std::this_thread::sleep_for(kSettle);
    const long startKiB = ResidentKiB(pid);
    const Clock::time_point firstEnd = Clock::now();
    int rounds = 1;
    for (Clock::duration roundTime = firstEnd - (end - m_duration); Clock::now() + roundTime < end; ++rounds) {
        ASSERT_NO_FATAL_FAILURE(Round(rounds));
    }
    std::this_thread::sleep_until(end);
    const long endKiB = ResidentKiB(pid);
    Unwatch();

    const RedrawFigures ticks = MeasureRedraws(wakes.Times(), m_watched);
    KeepWatched(Artefacts() + "/watched.log");
    std::cout << "soak: " << m_duration.count() << " s, " << rounds << " rounds of input\n"
              << "soak: resident memory " << startKiB << " KiB after the first round, " << endKiB
              << " KiB at the end (" << (endKiB - startKiB) << " KiB more)\n"
              << "soak: " << ticks.redraws << " wake-ups of the window thread in " << ticks.seconds
              << " s of tuning on show, " << ticks.PerSecond() << " a second; the longest gap "
              << ticks.longestGap.count() << " ms, ending "
              << std::chrono::duration<double>(ticks.longestGapEnd - (end - m_duration)).count()
              << " s into the run\n"
              << "soak: " << m_looks->WithSignal() << " of " << m_looks->Looks()
              << " looks at the display in those stretches show the tone as a signal\n";
    RecordProperty("resident_start_kib", std::to_string(startKiB));
    RecordProperty("resident_end_kib", std::to_string(endKiB));
    RecordProperty("ticks_per_second", std::to_string(ticks.PerSecond()));
    RecordProperty("longest_gap_ms", std::to_string(ticks.longestGap.count()));

    EXPECT_GE(ticks.PerSecond(), kFewestTicksPerSecond);
    EXPECT_LE(ticks.longestGap, kLongestGap);
    EXPECT_LT(endKiB - startKiB, kMostGrowthKiB);
    EXPECT_GT(m_looks->Looks(), 0);
    EXPECT_EQ(m_looks->WithSignal(), m_looks->Looks()) << "looks that showed the steady tone as a quiet input";

    // Still answering: a string chosen from the menu shows, and Esc ends it.
    ASSERT_TRUE(Program().Running());
    Menus().Choose(BarEntry::Strings, kStringItems, kStringD, "choose-d");
    const QImage chosen =
        ClientShotWhen("string-d", [this](const QImage& c) { return StatusShows(c, "     Struna D"); });
    EXPECT_TRUE(StatusShows(chosen, "     Struna D"));
    Input().Key(Program().Window(), "Escape");
    const std::optional<ExitStatus> status = Program().WaitForExit();
    ASSERT_TRUE(status.has_value()) << "the program did not end on Esc";
    EXPECT_TRUE(status->ExitedWith(0)) << status->Describe();
}
