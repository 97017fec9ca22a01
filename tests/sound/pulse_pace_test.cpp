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
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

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

// How many times the capture's event thread has gone to sleep so far (its
// voluntary context switches): each wake-up for sound ends in one.
long SoundThreadSleeps()
{
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (!std::getline(comm, name) || name != "zawirak-sound")
            continue;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                return std::stol(line.substr(line.find(':') + 1));
        }
    }
    return -1;
}

// A null sink's monitor follows the pace its client asks for: ten blocks a
// second while the tuner reads, fewer while nobody reads the ring (the tuner
// is paused), and ten again from the first read after that. The tone reads
// as a tone on every tick after the pause too.
class PulseRelaxedPaceTest : public PulseCaptureTest {
protected:
    PulseRelaxedPaceTest()
        : PulseCaptureTest({ "--source", "monitor", "--tone", "110" })
    {
    }

    // Wake-ups of the event thread per second over `time`, reading the ring
    // every tick or not at all; `quiet` counts the ticks that read no tone.
    double WakeUpsPerSecond(std::chrono::milliseconds time, bool reading, int* quiet = nullptr)
    {
        const long before = SoundThreadSleeps();
        const Clock::time_point start = Clock::now();
        for (Clock::time_point next = start; next < start + time; next += kTick) {
            std::this_thread::sleep_until(next);
            if (reading && TunerLevel(Read()) < kLevelThreshold && quiet != nullptr)
                ++*quiet;
        }
        std::this_thread::sleep_until(start + time);
        return (SoundThreadSleeps() - before) / std::chrono::duration<double>(time).count();
    }
};

TEST_F(PulseRelaxedPaceTest, AnUnreadRingIsFilledInFewerBlocksUntilTheNextRead)
{
    Open();
    ASSERT_TRUE(WaitForFirstBlock());
    ASSERT_GE(SoundThreadSleeps(), 0) << "no capture thread";
    WakeUpsPerSecond(std::chrono::seconds(2), true);
    const double reading = WakeUpsPerSecond(std::chrono::seconds(3), true);
    // Relaxed after three seconds unread; measured once the new pace holds.
    WakeUpsPerSecond(std::chrono::seconds(4), false);
    const double unread = WakeUpsPerSecond(std::chrono::seconds(3), false);
    int quiet = 0;
    WakeUpsPerSecond(std::chrono::seconds(2), true, &quiet);
    const double readAgain = WakeUpsPerSecond(std::chrono::seconds(3), true, &quiet);
    std::cout << "[ measured ] capture thread wake-ups a second: " << reading << " read, " << unread
              << " unread, " << readAgain << " read again\n";
    EXPECT_GE(reading, 8.0) << "the tuner's pace is ten blocks a second";
    EXPECT_LE(unread, reading / 2) << "an unread ring kept the tuner's pace";
    EXPECT_GE(readAgain, 8.0) << "reading again did not bring back the tuner's pace";
    EXPECT_EQ(quiet, 0) << "ticks after the pause that read the steady tone as a quiet input";
}

// The first read after a pause asks the server for the tuner's pace again.
// Released before a hung server answers, the buffer must never hear the
// answer (the sanitizer builds catch a call into a released buffer).
TEST_F(PulseRelaxedPaceTest, ABufferReleasedBeforeTheServerAnswersIsNotCalledBack)
{
    Open();
    ASSERT_TRUE(WaitForFirstBlock());
    Pause(4000);
    ASSERT_TRUE(daemon.Run("hang").Succeeded());
    EXPECT_EQ(Read().lockResult, S_OK) << "a read waited for the hung server";
    buffer->Release();
    buffer = nullptr;
    ASSERT_TRUE(daemon.Run("resume").Succeeded());
    // Time for the server's late answers to arrive; the device goes on.
    Pause(1000);
    ASSERT_EQ(device->CreateCaptureBuffer(&desc, &buffer, nullptr), S_OK);
    ASSERT_EQ(buffer->Start(DSCBSTART_LOOPING), S_OK);
    EXPECT_TRUE(WaitForFirstBlock()) << "no sound after the released buffer's server came back";
}

} // namespace
