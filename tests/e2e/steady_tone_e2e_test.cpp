// SPDX-License-Identifier: GPL-3.0-or-later
// A steady tone through the real program, from sources that hand out their
// sound at their own pace as a user's server does: a null sink's monitor
// and a sine source of two-second blocks. The lamps and the needle's colour
// must show the signal every time they are looked at, five times a second
// for twenty seconds, not merely in one screenshot.

#include <iostream>

#include "tests/e2e/sound_session.h"

using namespace sound_session;

namespace {

constexpr std::chrono::seconds kWatchTime { 20 };

class SteadyToneE2ETest : public SoundSession, public ::testing::WithParamInterface<const char*> {
protected:
    std::vector<std::string> DaemonOptions() const override { return { "--source", GetParam() }; }
};

TEST_P(SteadyToneE2ETest, TheDisplayShowsTheSignalEveryTime)
{
    ASSERT_TRUE(ReadsStringAInTune(TuneIn("tone"))) << "the tone was never read";

    SignalLooks looks(Display(), Program().ClientRect(), Shots());
    looks.For(kWatchTime);
    std::cout << "[ measured ] " << GetParam() << ": " << looks.WithSignal() << " of " << looks.Looks()
              << " looks at the display show the signal\n";
    EXPECT_GT(looks.Looks(), 0);
    EXPECT_EQ(looks.WithSignal(), looks.Looks()) << "looks that showed a quiet input while the tone went on";
    EXPECT_TRUE(Program().Running());
}

INSTANTIATE_TEST_SUITE_P(Sources, SteadyToneE2ETest, ::testing::Values("monitor", "sine"));

} // namespace
