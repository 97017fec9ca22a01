// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/pulse_connection.h"
#include "pulse_capture_fixture.h"
#include "tone_measure.h"

#include <pthread.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr double kToneHz = 441.0;

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

TEST_F(PulseCaptureTest, FillsTheRingWithTheSourcesTone)
{
    Open();
    // Wait until more than the ring holds has been captured, however late
    // the first fragments come on a busy machine.
    LockedRing last = Read();
    const auto opened = last.at;
    std::uint64_t captured = 0;
    while (captured < kRingBytes + 1024 && Seconds(last.at - opened) < 20.0) {
        Pause(20);
        const LockedRing next = Read();
        captured += Advance(last.readPosition, next.readPosition);
        last = next;
    }
    ASSERT_GE(captured, kRingBytes + 1024u) << "the ring did not fill within 20 s";
    const LockedRing ring = Read();
    ASSERT_EQ(ring.lockResult, S_OK);
    ASSERT_EQ(ring.positionResult, S_OK);
    ASSERT_EQ(ring.bytes.size(), kRingBytes);
    ASSERT_LT(ring.readPosition, kRingBytes);
    const std::vector<BYTE> ordered = OldestToNewest(ring.bytes.data(), kRingBytes, ring.readPosition);
    // The whole ring is tone, in every part of it.
    for (DWORD start = 0; start < kRingBytes; start += 1024) {
        EXPECT_NEAR(CrossingFrequency(ordered.data() + start, 1024), kToneHz, kToneHz * 0.03) << "at " << start;
        EXPECT_GT(PeakLevel(ordered.data() + start, 1024), 30) << "at " << start;
    }
}

TEST_F(PulseCaptureTest, ReadPositionMovesAtTheSampleRate)
{
    Open();
    ASSERT_TRUE(WaitForFirstBlock());
    Pause(200);
    // Positions asked every 20 ms for two seconds; each step is far below
    // the ring's length, so the steps add up to the bytes captured.
    LockedRing last = Read();
    const auto first = last.at;
    std::uint64_t captured = 0;
    while (Seconds(last.at - first) < 2.0) {
        Pause(20);
        const LockedRing next = Read();
        ASSERT_EQ(next.positionResult, S_OK);
        captured += Advance(last.readPosition, next.readPosition);
        last = next;
    }
    const double rate = captured / Seconds(last.at - first);
    EXPECT_NEAR(rate, 11025.0, 11025.0 * 0.1);
}

TEST_F(PulseCaptureTest, OpeningLeavesTheCallersThreadItsName)
{
    char before[16] = {};
    char after[16] = {};
    pthread_getname_np(pthread_self(), before, sizeof before);
    Open();
    pthread_getname_np(pthread_self(), after, sizeof after);
    EXPECT_STREQ(after, before) << "the sound thread's name went to the thread that opened the device";
}

TEST_F(PulseCaptureTest, TwoTicksApartSeeAboutATenthOfASecondMore)
{
    Open();
    ASSERT_TRUE(WaitForFirstBlock());
    Pause(300);
    const LockedRing before = Read();
    Pause(100);
    const LockedRing after = Read();
    const double expected = Seconds(after.at - before.at) * 11025.0;
    // Data arrives in fragments of about 100 ms (1102 bytes); allow one and
    // a little more.
    EXPECT_NEAR(Advance(before.readPosition, after.readPosition), expected, 1102.0 + 220.0);
}

TEST_F(PulseCaptureTest, TheLockedRegionStaysWhileCaptureGoesOn)
{
    Open();
    ASSERT_TRUE(WaitForFirstBlock());
    Pause(300);
    LPVOID data = nullptr;
    DWORD count = kRingBytes;
    ASSERT_EQ(buffer->Lock(0, count, &data, &count, nullptr, nullptr, 0), S_OK);
    ASSERT_EQ(count, kRingBytes);
    DWORD lockedPosition = 0;
    ASSERT_EQ(buffer->GetCurrentPosition(nullptr, &lockedPosition), S_OK);
    const std::vector<BYTE> atLock(static_cast<BYTE*>(data), static_cast<BYTE*>(data) + count);

    Pause(200);
    EXPECT_EQ(std::vector<BYTE>(static_cast<BYTE*>(data), static_cast<BYTE*>(data) + count), atLock);
    DWORD capturePosition = 0;
    DWORD readPosition = 0;
    ASSERT_EQ(buffer->GetCurrentPosition(&capturePosition, &readPosition), S_OK);
    EXPECT_EQ(readPosition, lockedPosition) << "the position belongs to the locked copy";
    EXPECT_EQ(capturePosition, lockedPosition);
    ASSERT_EQ(buffer->Unlock(data, count, nullptr, 0), S_OK);

    // Capture went on meanwhile: the next tick is about 200 ms further.
    const LockedRing next = Read();
    EXPECT_GT(Advance(lockedPosition, next.readPosition), 1000u);
    EXPECT_NE(next.bytes, atLock);
}

TEST_F(PulseCaptureTest, RecordsNothingBeforeStart)
{
    Open(false);
    Pause(300);
    const LockedRing idle = Read();
    EXPECT_EQ(idle.bytes, std::vector<BYTE>(kRingBytes, 128));
    EXPECT_EQ(idle.readPosition, 0u);

    ASSERT_EQ(buffer->Start(DSCBSTART_LOOPING), S_OK);
    EXPECT_TRUE(WaitForFirstBlock());
}

TEST_F(PulseCaptureTest, DeviceAnswersAsTheTunerExpects)
{
    // Arguments the server is not asked about, although it is there.
    const GUID other {};
    int outer = 0;
    IDirectSoundCapture* unknown = reinterpret_cast<IDirectSoundCapture*>(1);
    EXPECT_EQ(DirectSoundCaptureCreate(&other, &unknown, nullptr), DSERR_NODRIVER) << "only the default source";
    EXPECT_EQ(unknown, nullptr);
    EXPECT_EQ(DirectSoundCaptureCreate(nullptr, &unknown, &outer), DSERR_NOAGGREGATION);
    EXPECT_EQ(DirectSoundCaptureCreate(nullptr, nullptr, nullptr), E_INVALIDARG);

    ASSERT_EQ(DirectSoundCaptureCreate(nullptr, &device, nullptr), S_OK);
    EXPECT_EQ(device->Initialize(nullptr), DSERR_ALREADYINITIALIZED);

    IDirectSoundCaptureBuffer* refused = reinterpret_cast<IDirectSoundCaptureBuffer*>(1);
    format.nSamplesPerSec = 44100;
    format.nAvgBytesPerSec = 44100;
    EXPECT_EQ(device->CreateCaptureBuffer(&desc, &refused, nullptr), E_INVALIDARG);
    EXPECT_EQ(refused, nullptr);
    format.nSamplesPerSec = 11025;
    format.nAvgBytesPerSec = 11025;
    desc.dwSize = sizeof(DSCBUFFERDESC);
    EXPECT_EQ(device->CreateCaptureBuffer(&desc, &refused, nullptr), E_INVALIDARG);
    desc.dwSize = kCaptureDescSize;
    EXPECT_EQ(device->CreateCaptureBuffer(&desc, &refused, &outer), DSERR_NOAGGREGATION);
    EXPECT_EQ(device->CreateCaptureBuffer(&desc, nullptr, nullptr), E_INVALIDARG);

    ASSERT_EQ(device->CreateCaptureBuffer(&desc, &buffer, nullptr), S_OK);
    EXPECT_EQ(buffer->Start(2), E_INVALIDARG);
    EXPECT_EQ(buffer->GetCurrentPosition(nullptr, nullptr), E_INVALIDARG);
}

TEST_F(PulseCaptureTest, ObjectsGoInEitherOrderWhileCapturing)
{
    for (bool deviceFirst : { true, false }) {
        Open();
        Pause(100);
        if (deviceFirst) {
            device->Release();
            device = nullptr;
            Pause(100);
            EXPECT_EQ(Read().lockResult, S_OK) << "the buffer outlives its device";
            buffer->Release();
            buffer = nullptr;
        } else {
            buffer->Release();
            buffer = nullptr;
            device->Release();
            device = nullptr;
        }
    }
}

// What runs at process exit: the event threads stop, so nothing writes into
// the ring any more, and the ring goes on answering from what it holds.
TEST_F(PulseCaptureTest, TheExitStopEndsTheFillingAndKeepsTheRing)
{
    Open();
    ASSERT_TRUE(WaitForFirstBlock());
    Pause(300);
    CPulseExitGuard::StopAll();
    const LockedRing stopped = Read();
    ASSERT_EQ(stopped.lockResult, S_OK);
    EXPECT_NE(stopped.bytes, std::vector<BYTE>(kRingBytes, 128));
    Pause(200);
    const LockedRing later = Read();
    EXPECT_EQ(later.lockResult, S_OK);
    EXPECT_EQ(later.positionResult, S_OK);
    EXPECT_EQ(later.readPosition, stopped.readPosition);
    EXPECT_EQ(later.bytes, stopped.bytes);
}

// The ring, oldest to newest, after the source changed from one sound to
// the other about 300 ms ago: the old sound must lie at the ring's old end
// and the new one must reach its newest byte.
struct ChangeCase {
    const char* name;
    std::vector<std::string> daemonOptions;
    const char* command;
    std::vector<std::string> arguments;
    bool toneAtTheNewEnd;
};

void PrintTo(const ChangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class PulseSoundChange : public PulseCaptureTest, public ::testing::WithParamInterface<ChangeCase> {
protected:
    PulseSoundChange()
        : PulseCaptureTest(GetParam().daemonOptions)
    {
    }
};

TEST_P(PulseSoundChange, NewestSoundEndsJustBeforeTheReadPosition)
{
    const ChangeCase& c = GetParam();
    Open();
    ASSERT_TRUE(WaitForFirstBlock());
    Pause(900);
    ASSERT_TRUE(daemon.Run(c.command, c.arguments).Succeeded());
    Pause(300);
    const LockedRing ring = Read();
    ASSERT_EQ(ring.lockResult, S_OK);
    ASSERT_EQ(ring.positionResult, S_OK);
    const std::vector<BYTE> ordered = OldestToNewest(ring.bytes.data(), kRingBytes, ring.readPosition);

    // Windows of 50 samples (two periods of the tone), counted back from
    // the newest byte: loud or quiet.
    constexpr DWORD kWindow = 50;
    std::vector<bool> loud; // newest window first
    for (DWORD end = kRingBytes; end >= kWindow; end -= kWindow)
        loud.push_back(PeakLevel(ordered.data() + end - kWindow, kWindow) > 20);
    std::size_t changes = 0;
    for (std::size_t i = 1; i < loud.size(); ++i)
        changes += loud[i] != loud[i - 1];
    EXPECT_EQ(changes, 1u) << "one change from the old sound to the new one";
    const std::size_t newWindows = static_cast<std::size_t>(std::find(loud.begin(), loud.end(), !c.toneAtTheNewEnd)
                                                            - loud.begin());
    // About 300 ms of the new sound (plus the server's latency).
    EXPECT_GT(newWindows * kWindow, 1000u);
    EXPECT_LT(newWindows * kWindow, 6000u);

    // The very ends: the ten newest bytes are the new sound, the ten oldest
    // the old one. Ten bytes of the tone always reach far from 128 (they
    // span 0.4 of its period); silence stays at 128.
    const int newest = PeakLevel(ordered.data() + kRingBytes - 10, 10);
    const int oldest = PeakLevel(ordered.data(), 10);
    EXPECT_EQ(newest > 30, c.toneAtTheNewEnd) << "newest bytes' level " << newest;
    EXPECT_EQ(oldest > 30, !c.toneAtTheNewEnd) << "oldest bytes' level " << oldest;
    EXPECT_LE(c.toneAtTheNewEnd ? oldest : newest, 2) << "silence is silent";
}

INSTANTIATE_TEST_SUITE_P(Changes, PulseSoundChange,
                         ::testing::Values(ChangeCase { "SilenceThenTone", { "--silent" }, "tone", { "441" }, true },
                                           ChangeCase { "ToneThenSilence", { "--tone", "441" }, "silence", {}, false }));

} // namespace
