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

bool AllSilence(const LockedRing& ring)
{
    return ring.bytes.size() == kRingBytes &&
           std::all_of(ring.bytes.begin(), ring.bytes.end(), [](BYTE b) { return b == 128; });
}

class PulsePaceTest : public PulseCaptureTest, public ::testing::WithParamInterface<const char*> {
protected:
    PulsePaceTest()
        : PulseCaptureTest({ "--source", GetParam(), "--tone", "110" })
    {
    }

    // Reads the ring every 50 ms until it is all silence or `limit` passes;
    // the seconds it took, or a negative number.
    double SecondsUntilSilence(double limit)
    {
        const Clock::time_point start = Clock::now();
        while (SecondsSince(start) < limit) {
            if (AllSilence(Read()))
                return SecondsSince(start);
            Pause(50);
        }
        return -1.0;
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
    std::cout << "[ measured ] " << GetParam() << ": " << ticks - quiet << " of " << ticks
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
    const double silent = SecondsUntilSilence(12.0);
    std::cout << "[ measured ] " << GetParam() << ": server hung until the ring is all silence: " << silent
              << " s\n";
    EXPECT_GE(silent, 0.0) << "the ring kept the hung server's sound";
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
    const double silent = SecondsUntilSilence(5.0);
    std::cout << "[ measured ] " << GetParam() << ": source suspended until the ring is all silence: " << silent
              << " s\n";
    EXPECT_GE(silent, 0.0);
    EXPECT_LT(silent, 1.5);
}

INSTANTIATE_TEST_SUITE_P(Sources, PulsePaceTest, ::testing::Values("monitor", "sine"));

} // namespace
