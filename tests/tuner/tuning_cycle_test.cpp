// SPDX-License-Identifier: GPL-3.0-or-later
// The tuning cycle through the window's real message dispatch: start, stop,
// the 100 ms timer and what one tick does with the captured ring.

#include "tests/tuner/tuner_window_fixture.h"
#include "display/gauge_needle.h"
#include "platform/testing/gdi_testing.h"
#include "res/resource.h"
#include "tuner/tuning_constants.h"

namespace {

using Kind = CaptureCallKind;

// Builds a full 8192-byte ring filled with one byte value, where 128 is the silent byte.
std::vector<BYTE> RingOf(BYTE fill)
{
    return std::vector<BYTE>(8192, fill);
}

} // namespace

TEST_F(TunerWindowTest, WindowSetUpGivesTheStartingState)
{
    // The six string letters run from low E to high E.
    EXPECT_EQ(std::string(dlg.m_chStringName, 6), "EADGBE");
    EXPECT_EQ(dlg.m_bPaused, FALSE);
    EXPECT_EQ(dlg.m_nString, -1);
    EXPECT_EQ(dlg.m_nAutoString, 0);
    EXPECT_EQ(dlg.m_nFftBlocks, 2);
    // Every deviation starts at 1.0f, the value later tests treat as untouched.
    for (float deviation : dlg.m_fDeviation)
        EXPECT_EQ(deviation, 1.0f);
    EXPECT_EQ(dlg.m_nLevel, 0);
    EXPECT_EQ(dlg.m_bSignal, FALSE);
    EXPECT_EQ(dlg.m_pCapture, nullptr);
    EXPECT_EQ(dlg.m_pCaptureBuffer, nullptr);
    // Only a tuning start sets the timer.
    EXPECT_FALSE(clock->IsSet(dlg.m_hWnd, kTimerId));
    EXPECT_TRUE(source.Calls().empty()) << "nothing is captured before tuning starts";
}

// Fifty direct WM_TIMER messages before any start find no device and no buffer.
TEST_F(TunerWindowTest, TicksWithoutACaptureBufferLeaveNoTrace)
{
    const Snapshot before = State();
    const int presents = Presents();
    for (int i = 0; i < 50; ++i)
        Tick();
    EXPECT_EQ(State(), before);
    EXPECT_EQ(Presents(), presents) << "a tick without a buffer draws nothing";
    EXPECT_TRUE(source.Calls().empty());
}

TEST_F(TunerWindowTest, TicksOfADeviceWithoutBufferLeaveNoTrace)
{
    // Device creation succeeds but buffer creation fails, which leaves a running timer with
    // nothing to lock. The 1000 ms that follow are ten ticks that change nothing.
    source.FailBufferCreation(E_INVALIDARG);
    Command(ID_TUNING_START);
    ASSERT_NE(dlg.m_pCapture, nullptr);
    ASSERT_EQ(dlg.m_pCaptureBuffer, nullptr);
    const Snapshot before = State();
    const int presents = Presents();
    clock->Advance(1000);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(Presents(), presents);
    EXPECT_EQ(source.Count(Kind::Lock), 0u);
}

TEST_F(TunerWindowTest, StartTuningSetsOneTimerOfAHundredMilliseconds)
{
    source.SetRing(RingOf(128), 0);
    Command(ID_TUNING_START);
    EXPECT_TRUE(clock->IsSet(dlg.m_hWnd, kTimerId));
    EXPECT_EQ(dlg.m_bPaused, FALSE);
    EXPECT_EQ(source.Count(Kind::Lock), 0u) << "starting does not tick by itself";

    // The first tick comes only at a full 100 ms. The next 900 ms bring nine more ticks, ten locks
    // in all.
    clock->Advance(99);
    EXPECT_EQ(source.Count(Kind::Lock), 0u);
    clock->Advance(1);
    EXPECT_EQ(source.Count(Kind::Lock), 1u);
    clock->Advance(900);
    EXPECT_EQ(source.Count(Kind::Lock), 10u);
}

TEST_F(TunerWindowTest, StartingTwiceKeepsOneTimerRestartedByTheSecondStart)
{
    source.SetRing(RingOf(128), 0);
    Command(ID_TUNING_START);
    // A second start at 50 ms resets the timer instead of adding a second one. The next tick
    // therefore falls at 150 ms, and the following 1000 ms add ten more.
    clock->Advance(50);
    Command(ID_TUNING_START);
    EXPECT_EQ(clock->Count(), 1u);
    clock->Advance(99);
    EXPECT_EQ(source.Count(Kind::Lock), 0u) << "the second start begins a full period";
    clock->Advance(1);
    EXPECT_EQ(source.Count(Kind::Lock), 1u);
    clock->Advance(1000);
    EXPECT_EQ(source.Count(Kind::Lock), 11u) << "one tick every 100 ms, not two";
}

TEST_F(TunerWindowTest, StopTuningEndsTheTicksAndKeepsTheState)
{
    source.SetSignal(Tone(110.0, 100.0));
    Command(ID_TUNING_START);
    // One tick analyses the tone, and the snapshot taken then is what a restart must give back.
    clock->Advance(100);
    const Snapshot analysed = State();
    const int presents = Presents();

    Command(ID_TUNING_STOP);
    EXPECT_EQ(dlg.m_bPaused, TRUE);
    EXPECT_FALSE(clock->IsSet(dlg.m_hWnd, kTimerId));
    EXPECT_EQ(Presents(), presents) << "stopping does not redraw";
    // No lock happens while the window is paused.
    clock->Advance(1000);
    EXPECT_EQ(source.Count(Kind::Lock), 1u);

    Command(ID_TUNING_START);
    EXPECT_EQ(dlg.m_bPaused, FALSE);
    Snapshot resumed = State();
    // Only the pause flag may differ, so it is copied over before the snapshots are compared.
    resumed.paused = analysed.paused;
    EXPECT_EQ(resumed, analysed) << "a restart resumes with the state as it was left";
    EXPECT_EQ(source.Count(Kind::Start), 1u) << "the buffer is not started again";
}

TEST_F(TunerWindowTest, StopWhileIdleOnlyMarksThePause)
{
    // Stopping before any start sets the pause without making any call to the sound service.
    Command(ID_TUNING_STOP);
    EXPECT_EQ(dlg.m_bPaused, TRUE);
    EXPECT_TRUE(source.Calls().empty());
}

// Describes one ring with a single loud byte, the level it must yield and whether the tick
// analyses it.
struct LevelCase {
    const char* name;
    BYTE loudest;           // one byte of the ring, the rest silent (128)
    std::uint8_t level;
    BOOL analysed;
};

void PrintTo(const LevelCase& c, std::ostream* os)
{
    *os << c.name;
}

class TickLevelTest : public TunerWindowTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(TickLevelTest, StoresTheLevelAndAnalysesFromEleven)
{
    const LevelCase& c = GetParam();
    std::vector<BYTE> ring = RingOf(128);
    // A single byte anywhere in the locked ring decides the level.
    ring[4000] = c.loudest;
    source.SetRing(ring, 0);
    dlg.m_bSignal = c.analysed ? FALSE : TRUE; // so that the tick must change it
    Command(ID_TUNING_START);
    const int presents = Presents();
    clock->Advance(100);

    EXPECT_EQ(dlg.m_nLevel, c.level);
    EXPECT_EQ(dlg.m_bSignal, c.analysed);
    EXPECT_GT(Presents(), presents) << "every tick that read the ring redraws";
    bool deviationsChanged = false;
    for (float deviation : dlg.m_fDeviation)
        deviationsChanged = deviationsChanged || deviation != 1.0f;
    if (!c.analysed) {
        EXPECT_FALSE(deviationsChanged) << "a quiet tick keeps the deviations";
    }
}

// For bytes above 128, the level is one more than their distance from 128: 128 gives 1, 137 gives
// 10 and 138 gives 11. Level 10 is the highest left unanalysed. The extremes give 127 for byte 0
// and 128 for byte 255.
INSTANTIATE_TEST_SUITE_P(Levels, TickLevelTest,
                         ::testing::Values(LevelCase{"silence", 128, 1, FALSE}, LevelCase{"ten", 137, 10, FALSE},
                                           LevelCase{"eleven", 138, 11, TRUE},
                                           LevelCase{"byte0", 0, 127, TRUE},
                                           LevelCase{"byte255", 255, 128, TRUE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TunerWindowTest, QuietTickKeepsDeviationsAndAutomaticString)
{
    // A 110 Hz tone of amplitude 100 is analysed as string A, index 1.
    source.SetSignal(Tone(110.0, 100.0));
    Command(ID_TUNING_START);
    clock->Advance(100);
    ASSERT_EQ(dlg.m_bSignal, TRUE);
    ASSERT_EQ(dlg.m_nAutoString, 1);
    const Snapshot loud = State();

    // An amplitude of 5 keeps every byte within 5 of 128, so the level is at most 6, below 11.
    // Nothing that was analysed before is touched.
    source.SetSignal(Tone(196.0, 5.0));
    clock->Advance(100);
    EXPECT_LE(dlg.m_nLevel, 10);
    EXPECT_EQ(dlg.m_bSignal, FALSE);
    EXPECT_EQ(dlg.m_nAutoString, loud.autoString);
    EXPECT_EQ(0, std::memcmp(dlg.m_fDeviation, loud.deviation, sizeof loud.deviation));
}

TEST_F(TunerWindowTest, AutomaticTickFindsTheStringOfATone)
{
    source.SetSignal(Tone(110.0, 100.0));
    Command(ID_TUNING_START);
    clock->Advance(100);
    EXPECT_EQ(dlg.m_bSignal, TRUE);
    // In automatic mode, the string that is found goes to m_nAutoString.
    EXPECT_EQ(dlg.m_nAutoString, 1);
    EXPECT_FLOAT_EQ(dlg.m_fDeviation[1], 0.0f) << "110 Hz peaks at its centre bin with 16384 points";
}

TEST_F(TunerWindowTest, ManualTickChangesOnlyTheSelectedString)
{
    // Choosing string A first puts the tick in manual mode for index 1.
    Command(ID_STRING_A);
    source.SetSignal(Tone(110.0, 100.0));
    Command(ID_TUNING_START);
    clock->Advance(100);
    ASSERT_EQ(dlg.m_bSignal, TRUE);
    EXPECT_FLOAT_EQ(dlg.m_fDeviation[1], 0.0f);
    for (int s : {0, 2, 3, 4, 5})
        EXPECT_EQ(dlg.m_fDeviation[s], 1.0f) << "string " << s;
    EXPECT_EQ(dlg.m_nAutoString, 0) << "manual mode leaves the automatic string alone";
}

TEST_F(TunerWindowTest, FastTuningChosenBetweenTicksShortensTheNextAnalysis)
{
    // Whole rings between locks: every frame is one unbroken stretch of the tone.
    source.SetCapturedCounts({8192, 16384, 24576});
    source.SetSignal(Tone(110.0, 100.0));
    Command(ID_TUNING_START);
    clock->Advance(100);
    ASSERT_FLOAT_EQ(dlg.m_fDeviation[1], 0.0f);

    // Fast tuning changes m_nFftBlocks at once, but the analysis length follows it only at the
    // next tick. The stored deviation stays as it was until then.
    Command(ID_TUNING_FAST);
    EXPECT_EQ(dlg.m_nFftBlocks, 1);
    EXPECT_FLOAT_EQ(dlg.m_fDeviation[1], 0.0f) << "the reading stays until the next tick";
    clock->Advance(100);
    EXPECT_FLOAT_EQ(dlg.m_fDeviation[1], -1.0f / 7.0f) << "8192 points put 110 Hz one bin sharp";

    // Back at two blocks, the next tick reads 0 again.
    Command(ID_TUNING_FAST);
    EXPECT_EQ(dlg.m_nFftBlocks, 2);
    clock->Advance(100);
    EXPECT_FLOAT_EQ(dlg.m_fDeviation[1], 0.0f);
}

TEST_F(TunerWindowTest, TickLocksTheWholeRingThenAsksThePositionThenUnlocks)
{
    source.SetSignal(Tone(110.0, 100.0));
    Command(ID_TUNING_START);
    // The start's calls are cleared, so only the calls of one tick remain.
    source.ClearCalls();
    clock->Advance(100);

    // A tick makes exactly three calls, in this order: lock, read position, unlock.
    const std::vector<Kind> expected{Kind::Lock, Kind::GetCurrentPosition, Kind::Unlock};
    ASSERT_EQ(source.CallKinds(), expected);
    const CaptureCall& lock = source.Calls()[0];
    // The lock covers the whole 8192-byte ring from offset 0, with no flags and no second region
    // asked for.
    EXPECT_EQ(lock.offset, 0u);
    EXPECT_EQ(lock.bytes, 8192u);
    EXPECT_EQ(lock.flags, 0u);
    EXPECT_FALSE(lock.secondPointerGiven);
    EXPECT_FALSE(lock.secondCountGiven);
    const CaptureCall& position = source.Calls()[1];
    // Only the read position is asked for.
    EXPECT_TRUE(position.readPositionAsked);
    EXPECT_FALSE(position.capturePositionAsked);
    const CaptureCall& unlock = source.Calls()[2];
    EXPECT_EQ(unlock.firstPointer, lock.firstPointer);
    // Unlock gets back the pointer and the byte count that the lock handed out, with no second
    // region.
    EXPECT_EQ(unlock.bytes, lock.lockedBytes);
    EXPECT_EQ(unlock.secondPointer, nullptr);
    EXPECT_EQ(unlock.secondBytes, 0u);
}

TEST_F(TunerWindowTest, TheLockedCountNotTheRingSizeBoundsTheFrame)
{
    // Loud bytes only in the second half of the ring: a lock that hands out
    // the first half sees silence.
    std::vector<BYTE> ring = RingOf(128);
    for (std::size_t i = 4096; i < ring.size(); ++i)
        ring[i] = 250;
    source.SetRing(ring, 0);
    // Only 4096 bytes are handed out, all of them in the silent half.
    source.LimitLockedBytes(4096);
    Command(ID_TUNING_START);
    clock->Advance(100);
    // A level of 1 and no analysis show that the frame stopped at the locked count.
    EXPECT_EQ(dlg.m_nLevel, 1);
    EXPECT_EQ(dlg.m_bSignal, FALSE);
}

// Names one way a tick can fail: a failing lock, a failing position query, or read positions to
// report.
struct CaptureFaultCase {
    const char* name;
    bool failLock;
    bool failPosition;
    std::vector<DWORD> positions; // read positions to report, if any
};

void PrintTo(const CaptureFaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class TickCaptureFaultTest : public TunerWindowTest, public ::testing::WithParamInterface<CaptureFaultCase> {};

TEST_P(TickCaptureFaultTest, ChangesNothingAndDrawsNothing)
{
    const CaptureFaultCase& c = GetParam();
    std::vector<BYTE> ring = RingOf(128);
    // One byte of 255 would raise the level if the ring were read.
    ring[100] = 255;
    source.SetRing(ring, 0);
    Command(ID_TUNING_START);
    // The failures are injected after the start, so creation itself succeeds.
    if (c.failLock)
        source.FailLock(E_FAIL);
    if (c.failPosition)
        source.FailPosition(E_FAIL);
    // A read position equal to the ring size, or beyond it, ends the tick like a failed call.
    if (!c.positions.empty())
        source.QueueReadPositions(c.positions);
    const Snapshot before = State();
    const int presents = Presents();

    clock->Advance(100);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(Presents(), presents);
    EXPECT_EQ(source.Count(Kind::Unlock), c.failLock ? 0u : 1u) << "what was locked is unlocked";
}

INSTANTIATE_TEST_SUITE_P(Faults, TickCaptureFaultTest,
                         ::testing::Values(CaptureFaultCase{"lock", true, false, {}},
                                           CaptureFaultCase{"position", false, true, {}},
                                           CaptureFaultCase{"positionAtRingSize", false, false, {8192}},
                                           CaptureFaultCase{"positionBeyondRing", false, false, {100000}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TunerWindowTest, TimerOfAnyIdentifierRunsATick)
{
    // A ring of 200 gives level 200 − 128 + 1 = 73. Identifier 7 differs from kTimerId, the
    // identifier the start set.
    source.SetRing(RingOf(200), 0);
    Command(ID_TUNING_START);
    dlg.SendMessage(WM_TIMER, 7, 0);
    EXPECT_EQ(source.Count(Kind::Lock), 1u);
    EXPECT_EQ(dlg.m_nLevel, 73);
}

TEST_F(TunerWindowTest, ADrawingFailureInATickEndsOnlyThatPass)
{
    // White pixels in the gauge, above the status line: the needle with a signal.
    const auto whiteNeedlePixels = [this] {
        int count = 0;
        for (int y = 55; y <= 101; ++y)
            for (int x = 60; x <= 200; ++x)
                count += platform::testing::PixelAt(dlg, x, y) == RGB(255, 255, 255);
        return count;
    };
    source.SetSignal(Tone(110.0, 100.0));
    Command(ID_TUNING_START);
    // The angle is reset to 0, so a needle drawn later shows as a change.
    s_fNeedleAngle = 0.0f;

    // The very first pen of the pass cannot be made: the tick has stored
    // its reading, its drawing stops, and the dispatch carries on.
    platform::testing::FailPenOrBrushCreation(1);
    // When the first pen or brush of the pass fails, drawing ends without an exception reaching
    // the timer dispatch.
    EXPECT_NO_THROW(clock->Advance(kTimerPeriod));
    platform::testing::ClearInjectedFailures();
    EXPECT_EQ(dlg.m_nAutoString, 1);
    EXPECT_EQ(dlg.m_bSignal, TRUE);
    EXPECT_EQ(s_fNeedleAngle, 0.0f) << "the failed pass drew no needle";
    EXPECT_EQ(whiteNeedlePixels(), 0);

    // The next tick draws again: string A's needle, white.
    clock->Advance(kTimerPeriod);
    // The angle is about π/2, within 0.12 rad.
    EXPECT_NEAR(s_fNeedleAngle, 1.57f, 0.12f) << "string A within a bin of its centre";
    EXPECT_GT(whiteNeedlePixels(), 40);
    EXPECT_TRUE(platform::testing::Frame(dlg).visible);
}
