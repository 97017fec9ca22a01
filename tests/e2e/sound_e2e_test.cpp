// SPDX-License-Identifier: GPL-3.0-or-later
// Sound from a private PulseAudio daemon through the real program to its
// display: a 110 Hz tone read as string A in tune, the pause, silence, and
// the sound server going away while tuning runs.

#include <cmath>
#include <memory>
#include <thread>

#include "tests/e2e/sound_session.h"

using namespace sound_session;

class SoundE2ETest : public SoundSession {};

TEST_F(SoundE2ETest, ReadsTheToneAsStringAInTune)
{
    const QImage reading = TuneIn("tone");
    ExpectStringAInTune(reading);

    // It goes on reading the same while the tone lasts.
    std::this_thread::sleep_for(500ms);
    ExpectStringAInTune(ClientShot("tone-later"));
}

TEST_F(SoundE2ETest, StoppedTuningKeepsItsPictureAndAQuietRingGreysTheNeedle)
{
    const QImage reading = TuneIn("tone");
    ASSERT_TRUE(ReadsStringAInTune(reading));

    // Stopped: no tick reads the ring, so the silence that follows does not
    // reach the display.
    Tuning(kStop, "stop");
    Daemon().Silence();
    std::this_thread::sleep_for(kRingTime);
    const QImage stopped = ClientShot("stopped-in-silence");
    EXPECT_TRUE(EndsInTune(TraceNeedle(stopped, kSignalNeedle))) << Describe(TraceNeedle(stopped, kSignalNeedle));
    EXPECT_EQ(Lamps(stopped), LampsAt(kToneLevel));

    // The next redraw (the right button) shows the pause, nothing else new.
    Input().Click(ScreenPoint(kQuietPoint), XInput::kRightButton);
    const QImage paused = ClientShotWhen("paused", [this](const QImage& c) { return StatusShows(c, " Pauza"); });
    EXPECT_TRUE(StatusShows(paused, " Pauza"));
    EXPECT_TRUE(EndsInTune(TraceNeedle(paused, kSignalNeedle))) << Describe(TraceNeedle(paused, kSignalNeedle));
    EXPECT_EQ(Lamps(paused), LampsAt(kToneLevel));

    // Tuning again reads the silent ring: a quiet frame turns the needle
    // grey where it stood, puts out the lamps and keeps the automatic A.
    Tuning(kStart, "start-again");
    const auto quiet = [this](const QImage& c) {
        return TraceNeedle(c, kIdleNeedle).pixels >= kFewestNeedlePixels && Lamps(c) == LampsAt(0);
    };
    const QImage silent = ClientShotWhen("silent", quiet, kReadingLimit);
    const NeedleTrace needle = TraceNeedle(silent, kIdleNeedle);
    EXPECT_TRUE(EndsInTune(needle)) << Describe(needle);
    EXPECT_EQ(TraceNeedle(silent, kSignalNeedle).pixels, 0);
    EXPECT_EQ(Lamps(silent), LampsAt(0));
    EXPECT_TRUE(StatusShows(silent, " Auto struna A"));
}

TEST_F(SoundE2ETest, KeepsWorkingWhenTheSoundServerGoesAway)
{
    ASSERT_TRUE(ReadsStringAInTune(TuneIn("tone")));

    Daemon().Kill();
    // Ticks go on after the server has gone.
    std::this_thread::sleep_for(kRingTime);
    ASSERT_TRUE(Program().Running()) << "the program ended when the sound server went away";

    // It still answers: a string chosen from the menu shows at once.
    Menus().Choose(BarEntry::Strings, kStringItems, kStringD, "choose-d");
    const QImage chosen =
        ClientShotWhen("string-d", [this](const QImage& c) { return StatusShows(c, "     Struna D"); });
    EXPECT_TRUE(StatusShows(chosen, "     Struna D"));

    std::this_thread::sleep_for(kRingTime);
    EXPECT_TRUE(Program().Running());
    Input().Key(Program().Window(), "Escape");
    const std::optional<ExitStatus> status = Program().WaitForExit();
    ASSERT_TRUE(status.has_value()) << "the program did not end on Esc";
    EXPECT_TRUE(status->ExitedWith(0)) << status->Describe();
}
