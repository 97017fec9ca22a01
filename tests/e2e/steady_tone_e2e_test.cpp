// SPDX-License-Identifier: GPL-3.0-or-later
// A steady tone through the real program, from sources that hand out their
// sound at their own pace as a user's server does: a null sink's monitor
// and a sine source of two-second blocks. The lamps and the needle's colour
// must show the signal every time they are looked at, five times a second
// for twenty seconds, not merely in one screenshot. A steady tone changes no
// pixel from one tick to the next, so meanwhile the program must send (next
// to) nothing to the X server: its ticks draw only what changed.

#include <iostream>

#include "tests/e2e/damage_watch.h"
#include "tests/e2e/redraw_figures.h"
#include "tests/e2e/sound_session.h"

using namespace sound_session;

namespace {

constexpr std::chrono::seconds kWatchTime { 20 };
// Ten ticks a second draw the display; a steady tone lets at most this many
// of them a second reach the screen. (A pure sine source changes nothing at
// all; a monitor's tone, mixed and resampled by the server, moves the needle
// by a pixel now and then.)
constexpr double kMostRedrawsPerSecond = 3.0;

class SteadyToneE2ETest : public SoundSession, public ::testing::WithParamInterface<const char*> {
protected:
    std::vector<std::string> DaemonOptions() const override { return { "--source", GetParam() }; }
};

TEST_P(SteadyToneE2ETest, TheDisplayShowsTheSignalEveryTime)
{
    ASSERT_TRUE(ReadsStringAInTune(TuneIn("tone"))) << "the tone was never read";

    SignalLooks looks(Display(), Program().ClientRect(), Shots());
    const DamageWatch damage(Display(), Program().Window(), Artefacts() + "/damage.log");
    const TimeSpan watched { std::chrono::steady_clock::now(), std::chrono::steady_clock::now() + kWatchTime };
    looks.For(kWatchTime);
    const RedrawFigures redraws = MeasureRedraws(damage.Times(), { watched });
    std::cout << "[ measured ] " << GetParam() << ": " << looks.WithSignal() << " of " << looks.Looks()
              << " looks at the display show the signal; " << redraws.redraws << " redraws reached the screen in "
              << redraws.seconds << " s\n";
    EXPECT_GT(looks.Looks(), 0);
    EXPECT_EQ(looks.WithSignal(), looks.Looks()) << "looks that showed a quiet input while the tone went on";
    EXPECT_LE(redraws.PerSecond(), kMostRedrawsPerSecond) << "unchanged pixels went to the screen";
    EXPECT_TRUE(Program().Running());
}

INSTANTIATE_TEST_SUITE_P(Sources, SteadyToneE2ETest, ::testing::Values("monitor", "sine"));

} // namespace
