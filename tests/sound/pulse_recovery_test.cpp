// SPDX-License-Identifier: GPL-3.0-or-later
// The capture buffer through the sound server's troubles: a server that
// dies, hangs or comes back on the same socket, a default source that
// changes or disappears. The buffer the tuner holds stays the same; while
// no sound comes the ring keeps time with silence, and the sound comes back
// by itself.

#include "pulse_capture_fixture.h"
#include "tone_measure.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFirstToneHz = 441;
constexpr int kSecondToneHz = 220;
// Bounds for "eventually", far above what a quiet machine takes, so that a
// busy one does not fail the test; the times taken are printed.
constexpr double kRecoveryLimitSeconds = 12.0;
constexpr double kSilenceLimitSeconds = 3.0;

class PulseRecoveryTest : public PulseCaptureTest {
protected:
    double SecondsUntilTone(double hz)
    {
        return SecondsUntil([hz](const LockedRing& ring) { return NewestIsTone(ring, hz); }, kRecoveryLimitSeconds);
    }

    // The ring moves on at the sample rate: a reading one second after
    // another is about 11025 bytes further (modulo the ring).
    void ExpectRingKeepsTime()
    {
        const LockedRing before = Read();
        Pause(1000);
        const LockedRing after = Read();
        const double seconds = std::chrono::duration<double>(after.at - before.at).count();
        const double expected = std::fmod(seconds * kCaptureRateHz, kRingBytes);
        const double moved = Advance(before.readPosition, after.readPosition);
        EXPECT_NEAR(moved, expected, 0.1 * kCaptureRateHz) << "over " << seconds << " s";
    }

    // A new server, with a tone of `hz`, on the socket of the one that died.
    void StartServerAgain(int hz)
    {
        ASSERT_TRUE(daemon.Run("start", { "--lifetime", "120", "--tone", std::to_string(hz) }).Succeeded());
    }
};

TEST_F(PulseRecoveryTest, ADeadServerTurnsTheRingSilentAndANewOneIsHeard)
{
    Open();
    ASSERT_GE(SecondsUntilTone(kFirstToneHz), 0.0) << "the first server's tone never came";

    ASSERT_TRUE(daemon.Run("kill").Succeeded());
    const double silent = SecondsUntil(AllSilence, kSilenceLimitSeconds);
    Report("server killed until the ring is all silence", silent);
    ASSERT_GE(silent, 0.0) << "the ring still holds the dead server's sound";
    EXPECT_LT(silent, 1.5) << "silence takes one ring length and a late fragment's grace";
    ExpectRingKeepsTime();

    Pause(1000); // the retries have reached their longest pause
    const Clock::time_point restart = Clock::now();
    StartServerAgain(kSecondToneHz);
    const double startup = SecondsSince(restart);
    const double heard = SecondsUntilTone(kSecondToneHz);
    Report("new server started (its start script took " + std::to_string(startup) + " s) until its tone is heard",
           startup + heard);
    ASSERT_GE(heard, 0.0) << "the new server was never heard";
    EXPECT_LT(heard, 3.0 + 0.75) << "a retry every 2 s at most, then the newest bytes (started in " << startup
                                 << " s)";
    EXPECT_EQ(Recordings(), 1) << "one recording stream across the reconnect";
}

TEST_F(PulseRecoveryTest, ABufferMadeWhileTheServerIsGoneHearsTheNextOne)
{
    ASSERT_EQ(DirectSoundCaptureCreate(nullptr, &device, nullptr), S_OK);
    ASSERT_TRUE(daemon.Run("kill").Succeeded());
    Pause(200);

    ASSERT_EQ(device->CreateCaptureBuffer(&desc, &buffer, nullptr), S_OK);
    ASSERT_NE(buffer, nullptr);
    ASSERT_EQ(buffer->Start(DSCBSTART_LOOPING), S_OK);
    // Silence is written once the missing data is overdue, and from then on
    // as time passes.
    Pause(600);
    EXPECT_TRUE(AllSilence(Read()));
    ExpectRingKeepsTime();

    StartServerAgain(kSecondToneHz);
    const double heard = SecondsUntilTone(kSecondToneHz);
    Report("server back until a buffer made without it hears it", heard);
    EXPECT_GE(heard, 0.0);
}

// A server whose socket accepts connections and never answers: nothing the
// tuner calls waits for it, the ring keeps time with silence, and the sound
// comes once the server answers again.
TEST_F(PulseRecoveryTest, AHungServerHoldsNothingUp)
{
    ASSERT_TRUE(daemon.Run("hang").Succeeded());
    const Clock::time_point start = Clock::now();
    ASSERT_EQ(DirectSoundCaptureCreate(nullptr, &device, nullptr), S_OK);
    const double created = SecondsSince(start);
    ASSERT_EQ(device->CreateCaptureBuffer(&desc, &buffer, nullptr), S_OK);
    ASSERT_EQ(buffer->Start(DSCBSTART_LOOPING), S_OK);
    const double calls = SecondsSince(start);
    Report("device, buffer and start against a hung server", calls);
    EXPECT_LT(created, 1.0) << "the device waited for the server";
    EXPECT_LT(calls, 1.0) << "the buffer waited for the server";

    // Silence is written once the missing data is overdue, and from then on
    // as time passes.
    Pause(600);
    EXPECT_TRUE(AllSilence(Read()));
    ExpectRingKeepsTime();

    ASSERT_TRUE(daemon.Run("resume").Succeeded());
    const double heard = SecondsUntilTone(kFirstToneHz);
    Report("hung server resumed until its tone is heard", heard);
    EXPECT_GE(heard, 0.0);
}

TEST_F(PulseRecoveryTest, FollowsTheDefaultSourceAndFallsBackWhenItGoes)
{
    Open();
    ASSERT_GE(SecondsUntilTone(kFirstToneHz), 0.0);
    ASSERT_TRUE(daemon.Run("add-source", { "second", std::to_string(kSecondToneHz) }).Succeeded());
    Pause(500);
    EXPECT_TRUE(NewestIsTone(Read(), kFirstToneHz)) << "a new source that is not the default is not followed";

    ASSERT_TRUE(daemon.Run("default-source", { "second" }).Succeeded());
    const double followed = SecondsUntilTone(kSecondToneHz);
    Report("default source switched until its tone is heard", followed);
    ASSERT_GE(followed, 0.0) << "the stream stayed on the old source";
    EXPECT_LT(followed, 3.0);
    EXPECT_EQ(Recordings(), 1) << "the stream on the old source stays";

    // The source in use disappears: the server's default falls back to the
    // first one, and so does the capture.
    ASSERT_TRUE(daemon.Run("remove-source", { "second" }).Succeeded());
    const double fellBack = SecondsUntilTone(kFirstToneHz);
    Report("source in use removed until the new default's tone is heard", fellBack);
    EXPECT_GE(fellBack, 0.0);
}

TEST_F(PulseRecoveryTest, AServerThatEndsEveryStreamIsAskedAgainAtMostTwiceASecond)
{
    Open();
    ASSERT_GE(SecondsUntilTone(kFirstToneHz), 0.0);
    // For three seconds every recording stream is ended as soon as it is
    // seen: each one ended is one the capture asked for.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int ended = 0;
    while (std::chrono::steady_clock::now() < end) {
        const CommandResult result = daemon.Run("end-recordings");
        ASSERT_TRUE(result.Succeeded()) << result.Describe();
        ended += std::stoi(result.out);
    }
    std::cout << "[ measured ] streams asked for while the server ended each one: " << ended << " in 3 s\n";
    EXPECT_GE(ended, 2) << "the capture stopped asking for a stream";
    EXPECT_LE(ended, 8) << "a server that ends every stream is asked again more than twice a second";

    // Once the server lets it record, the tone comes back by itself.
    EXPECT_GE(SecondsUntilTone(kFirstToneHz), 0.0);
}

} // namespace
