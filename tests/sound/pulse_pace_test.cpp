// SPDX-License-Identifier: GPL-3.0-or-later
// The capture buffer on sources that hand out their sound at their own pace,
// as a user's server does with no other client: a null sink's monitor, whose
// first block comes late and in one piece, and a sine source that delivers
// two seconds at a time. A steady tone must read as a tone on every tick,
// between blocks too; silence comes only when no sound can come.

#include "dsp/analysis_constants.h"
#include "dsp/frame_builder.h"
#include "pulse_capture_fixture.h"

#include <algorithm>
#include <iostream>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::seconds kSteadyTime { 20 };
constexpr std::chrono::milliseconds kTick { 100 };

// The level a tick of the tuner reads from this ring.
int TunerLevel(const LockedRing& ring)
{
    std::vector<CComplex> frame(2 * kFrameBlock);
    const std::optional<std::uint8_t> level = BuildFrame(
        ring.bytes.data(), static_cast<std::uint32_t>(ring.bytes.size()), ring.readPosition, frame.data(),
        static_cast<std::uint32_t>(frame.size()));
    return level.value_or(-1);
}

// A kind of source, and how long after its server hangs the ring may still
// hold its sound: twice the source's pace (at least 0.3 s), and the ring's
// 0.74 s, with room for a busy machine.
struct PaceCase {
    const char* source;
    double longestUntilSilence;
};

void PrintTo(const PaceCase& c, std::ostream* os)
{
    *os << c.source;
}

class PulsePaceTest : public PulseCaptureTest, public ::testing::WithParamInterface<PaceCase> {
protected:
    PulsePaceTest()
        : PulseCaptureTest({ "--source", GetParam().source, "--tone", "110" })
    {
    }
};

TEST_P(PulsePaceTest, ASteadyToneReadsAsSignalOnEveryTick)
{
    Open();
    ASSERT_TRUE(WaitForFirstBlock()) << "no block came from the source";
    int ticks = 0;
    int quiet = 0;
    int lowest = 128;
    const Clock::time_point end = Clock::now() + kSteadyTime;
    for (Clock::time_point next = Clock::now(); next < end; next += kTick) {
        std::this_thread::sleep_until(next);
        const int level = TunerLevel(Read());
        ++ticks;
        quiet += level < kLevelThreshold;
        lowest = std::min(lowest, level);
    }
    std::cout << "[ measured ] " << GetParam().source << ": " << ticks - quiet << " of " << ticks
              << " ticks read the tone, the lowest level " << lowest << "\n";
    EXPECT_EQ(quiet, 0) << "ticks that read the steady tone as a quiet input";
}

// A hung server sends nothing more: the ring turns silent once the gap is
// longer than the source's pace allows, which for a source of two-second
// blocks is a few seconds.
TEST_P(PulsePaceTest, AHungServerStillTurnsTheRingSilent)
{
    Open();
    ASSERT_TRUE(WaitForFirstBlock());
    Pause(500);
    ASSERT_FALSE(AllSilence(Read()));
    ASSERT_TRUE(daemon.Run("hang").Succeeded());
    const double silent = SecondsUntil(AllSilence, 12.0);
    std::cout << "[ measured ] " << GetParam().source << ": server hung until the ring is all silence: " << silent
              << " s\n";
    EXPECT_GE(silent, 0.0) << "the ring kept the hung server's sound";
    EXPECT_LT(silent, GetParam().longestUntilSilence);
    ASSERT_TRUE(daemon.Run("resume").Succeeded());
}

// A suspended source delivers nothing until it is resumed: no sound can
// come, whatever its pace, so the ring turns silent as it does when the
// server goes.
TEST_P(PulsePaceTest, ASuspendedSourceTurnsTheRingSilentAtOnce)
{
    Open();
    ASSERT_TRUE(WaitForFirstBlock());
    Pause(500);
    ASSERT_TRUE(daemon.Run("suspend").Succeeded());
    const double silent = SecondsUntil(AllSilence, 5.0);
    std::cout << "[ measured ] " << GetParam().source << ": source suspended until the ring is all silence: "
              << silent << " s\n";
    EXPECT_GE(silent, 0.0);
    EXPECT_LT(silent, 1.5);
}

INSTANTIATE_TEST_SUITE_P(Sources, PulsePaceTest,
                         ::testing::Values(PaceCase { "monitor", 1.5 }, PaceCase { "sine", 5.5 }));

} // namespace
