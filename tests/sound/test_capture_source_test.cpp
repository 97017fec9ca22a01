// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/testing/test_capture_source.h"

#include "platform/sound/dsound.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {

// The ring size in bytes; with the 8-bit mono format below, each byte is one sample.
constexpr DWORD kRing = 8192;

BYTE Ramp(std::uint64_t k)
{
    // Because 251 does not divide 8192, sample k and sample k + 8192 give different bytes: Ramp(0)
    // is 0 and Ramp(8192) is 160.
    return static_cast<BYTE>(k % 251);
}

class TestCaptureSourceTest : public ::testing::Test {
protected:
    // Installing makes DirectSoundCaptureCreate in Open reach this source; without it creation
    // answers DSERR_NODRIVER (see the install tests).
    void SetUp() override { source.Install(); }

    // Opens device and buffer as the tuner does.
    void Open(DWORD startFlags = DSCBSTART_LOOPING)
    {
        ASSERT_EQ(DirectSoundCaptureCreate(nullptr, &device, nullptr), S_OK);
        ASSERT_NE(device, nullptr);
        // The result is not asserted: by default the source answers DSERR_ALREADYINITIALIZED, as
        // the recorded-calls test shows.
        device->Initialize(nullptr);
        ASSERT_EQ(device->CreateCaptureBuffer(&desc, &buffer, nullptr), S_OK);
        ASSERT_NE(buffer, nullptr);
        // kNoStart opens without calling Start; passing 0 starts without looping.
        if (startFlags != kNoStart) {
            ASSERT_EQ(buffer->Start(startFlags), S_OK);
        }
    }

    // One tick's accesses: lock the whole ring, ask the read position,
    // copy, unlock.
    std::vector<BYTE> Tick(DWORD* position = nullptr)
    {
        LPVOID data = nullptr;
        DWORD count = kRing;
        // count is in and out: kRing is asked for, and the locked size comes back, which
        // LimitLockedBytes can make smaller.
        EXPECT_EQ(buffer->Lock(0, count, &data, &count, nullptr, nullptr, 0), S_OK);
        DWORD read = 0;
        // The position is asked between Lock and Unlock, the order the recorded-calls test
        // expects. The clock moves on per lock, so it matches the locked bytes.
        EXPECT_EQ(buffer->GetCurrentPosition(nullptr, &read), S_OK);
        std::vector<BYTE> bytes;
        // When Lock fails, data stays null and the tick returns an empty vector.
        if (data != nullptr)
            bytes.assign(static_cast<BYTE*>(data), static_cast<BYTE*>(data) + count);
        EXPECT_EQ(buffer->Unlock(data, count, nullptr, 0), S_OK);
        if (position != nullptr)
            *position = read;
        return bytes;
    }

    // Never passed to Start; Open only compares against it.
    static constexpr DWORD kNoStart = 0xFFFFFFFF;
    // WAVEFORMATEX in field order: PCM, mono, 11025 Hz, 11025 bytes per second, block align 1, 8
    // bits, no extra bytes. 44100 Hz is refused (see ChecksTheDescriptionLikeTheRealDevice).
    WAVEFORMATEX format { WAVE_FORMAT_PCM, 1, 11025, 11025, 1, 8, 0 };
    // The size field is kCaptureDescSize, which the recorded-calls test checks as 28. The buffer
    // holds kRing bytes and points at the format above.
    DSCBUFFERDESC desc { kCaptureDescSize, 0, kRing, 0, &format, 0, nullptr };
    CTestCaptureSource source;
    IDirectSoundCapture* device = nullptr;
    IDirectSoundCaptureBuffer* buffer = nullptr;
};

// The ring after `captured` samples of `signal`, as the model defines it.
std::vector<BYTE> ModelRing(std::uint64_t captured, BYTE (*signal)(std::uint64_t))
{
    // Starts silent (128) and writes only the last kRing samples, each at k % kRing. For 100
    // captured, indices 0..99 hold samples and the rest stay 128. For 9294, samples 1102..9293 are
    // written, and sample 8192 lands on index 0.
    std::vector<BYTE> ring(kRing, 128);
    for (std::uint64_t k = captured > kRing ? captured - kRing : 0; k < captured; ++k)
        ring[k % kRing] = signal(k);
    return ring;
}

TEST_F(TestCaptureSourceTest, DefaultClockFillsTheRingAndMovesOnAbout100MsPerLock)
{
    source.SetSignal(&Ramp);
    Open();
    // Starting at 1 proves that the reported 0 was really written.
    DWORD position = 1;
    EXPECT_EQ(Tick(&position), ModelRing(kRing, &Ramp));
    EXPECT_EQ(position, 0u);
    // The second lock adds 1102 samples (11025 Hz × 0.1 s = 1102.5, truncated). 9294 % 8192 gives
    // position 1102.
    EXPECT_EQ(Tick(&position), ModelRing(kRing + 1102, &Ramp));
    EXPECT_EQ(position, 1102u);
}

TEST_F(TestCaptureSourceTest, TheByteBeforeTheReadPositionIsTheNewestSample)
{
    source.SetSignal(&Ramp);
    source.SetCapturedCounts({ 20000 });
    Open();
    DWORD position = 0;
    const std::vector<BYTE> ring = Tick(&position);
    // 20000 % 8192 is 3616.
    EXPECT_EQ(position, 20000 % kRing);
    EXPECT_EQ(ring[(position + kRing - 1) % kRing], Ramp(19999));
    // The byte at the read position is the oldest sample still in the ring, 20000 - 8192 = 11808.
    EXPECT_EQ(ring[position], Ramp(20000 - kRing));
}

TEST_F(TestCaptureSourceTest, APartlyFilledRingIsSilentBeyondTheCapturedSamples)
{
    source.SetSignal(&Ramp);
    // One captured count per lock, in order; once the list runs out the last count is used again.
    source.SetCapturedCounts({ 100, 300 });
    Open();
    DWORD position = 0;
    EXPECT_EQ(Tick(&position), ModelRing(100, &Ramp));
    EXPECT_EQ(position, 100u);
    EXPECT_EQ(Tick(&position), ModelRing(300, &Ramp));
    EXPECT_EQ(Tick(&position), ModelRing(300, &Ramp)) << "the last count holds";
}

TEST_F(TestCaptureSourceTest, ClockSeesTheLockNumber)
{
    std::vector<unsigned> asked;
    source.SetClock([&](unsigned lock) {
        asked.push_back(lock);
        // The returned count becomes the capture total: 5001 on the second lock, below kRing, so
        // the position is 5001.
        return 5000u + lock;
    });
    Open();
    DWORD position = 0;
    Tick(&position);
    Tick(&position);
    EXPECT_EQ(asked, (std::vector<unsigned> { 0, 1 }));
    EXPECT_EQ(position, 5001u);
}

TEST_F(TestCaptureSourceTest, NothingIsCapturedBeforeStart)
{
    source.SetSignal(&Ramp);
    Open(kNoStart);
    DWORD position = 1;
    // Before Start the ring stays silent and the position stays 0, whatever the signal.
    EXPECT_EQ(Tick(&position), std::vector<BYTE>(kRing, 128));
    EXPECT_EQ(position, 0u);
}

TEST_F(TestCaptureSourceTest, WithoutLoopingTheRingFillsOnce)
{
    source.SetSignal(&Ramp);
    // 24581 samples are offered, but the ring matches one fill with position 0, so capture stops
    // at the buffer's end.
    source.SetCapturedCounts({ 3 * kRing + 5 });
    Open(0);
    DWORD position = 1;
    EXPECT_EQ(Tick(&position), ModelRing(kRing, &Ramp));
    EXPECT_EQ(position, 0u);
}

TEST_F(TestCaptureSourceTest, SetRingGivesExactlyThoseBytesAndPosition)
{
    std::vector<BYTE> ring(kRing);
    for (DWORD i = 0; i < kRing; ++i)
        ring[i] = static_cast<BYTE>(i * 7);
    source.SetRing(ring, 4321);
    Open();
    DWORD position = 0;
    EXPECT_EQ(Tick(&position), ring);
    EXPECT_EQ(position, 4321u);
    // SetRing bytes and position stay the same on every lock; the clock does not change them.
    EXPECT_EQ(Tick(&position), ring);
    EXPECT_EQ(position, 4321u);
}

TEST_F(TestCaptureSourceTest, SamplesPlayOnceOrLoop)
{
    for (bool loop : { false, true }) {
        // A local source that is not installed, reached through CreateDevice directly rather than
        // DirectSoundCaptureCreate.
        CTestCaptureSource local;
        local.SetSamples({ 1, 2, 3 }, loop);
        local.SetCapturedCounts({ 5 });
        IDirectSoundCapture* d = nullptr;
        IDirectSoundCaptureBuffer* b = nullptr;
        ASSERT_EQ(local.CreateDevice(nullptr, &d), S_OK);
        ASSERT_EQ(d->CreateCaptureBuffer(&desc, &b, nullptr), S_OK);
        b->Start(DSCBSTART_LOOPING);
        LPVOID data = nullptr;
        DWORD count = kRing;
        ASSERT_EQ(b->Lock(0, count, &data, &count, nullptr, nullptr, 0), S_OK);
        const BYTE* bytes = static_cast<const BYTE*>(data);
        // Five samples are captured from {1, 2, 3}: played once, the last two are silence;
        // looping, the list starts again. Index 5 is beyond the capture in both cases.
        const std::vector<BYTE> expected = loop ? std::vector<BYTE> { 1, 2, 3, 1, 2, 128 }
                                                : std::vector<BYTE> { 1, 2, 3, 128, 128, 128 };
        EXPECT_EQ(std::vector<BYTE>(bytes, bytes + 6), expected) << "loop " << loop;
        b->Unlock(data, count, nullptr, 0);
    }
}

TEST_F(TestCaptureSourceTest, LoadsAWavFileAndRefusesOtherFiles)
{
    char path[] = "/tmp/zawirak-source-wav-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    const unsigned char wav[] = { 'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0,
                                  0, 1, 0, 1, 0, 0x11, 0x2B, 0, 0, 0x11, 0x2B, 0, 0, 1, 0, 8, 0, 'd', 'a', 't', 'a',
                                  4, 0, 0, 0, 9, 8, 7, 6 };
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(wav), sizeof wav);
    }
    source.SetCapturedCounts({ 6 });
    // The file is removed before Open, so the test expects LoadWav to keep the samples it read.
    // The second argument is the loop flag.
    const bool loaded = source.LoadWav(path, true);
    EXPECT_FALSE(source.LoadWav("/nonexistent/zawirak.wav", false));
    std::remove(path);
    ASSERT_TRUE(loaded);
    Open();
    const std::vector<BYTE> ring = Tick();
    // With six captured and looping on, the file's samples repeat, and the seventh byte is
    // uncaptured silence.
    EXPECT_EQ(std::vector<BYTE>(ring.begin(), ring.begin() + 7), (std::vector<BYTE> { 9, 8, 7, 6, 9, 8, 128 }));
}

TEST_F(TestCaptureSourceTest, QueuedPositionsAreReportedOnceEach)
{
    source.SetCapturedCounts({ 100 });
    // Each queued position replaces the reported one for one tick. After that the computed
    // position (100 % kRing) returns.
    source.QueueReadPositions({ 9000, 7 });
    Open();
    DWORD position = 0;
    Tick(&position);
    EXPECT_EQ(position, 9000u);
    Tick(&position);
    EXPECT_EQ(position, 7u);
    Tick(&position);
    EXPECT_EQ(position, 100u);
}

TEST_F(TestCaptureSourceTest, TheRegionStaysAsLockedUntilUnlock)
{
    source.SetSignal(&Ramp);
    Open();
    LPVOID data = nullptr;
    DWORD count = kRing;
    ASSERT_EQ(buffer->Lock(0, count, &data, &count, nullptr, nullptr, 0), S_OK);
    const std::vector<BYTE> before(static_cast<BYTE*>(data), static_cast<BYTE*>(data) + count);
    LPVOID second = nullptr;
    DWORD secondCount = 0;
    // A second Lock while the region is locked is refused, and the first region's bytes must not
    // change.
    EXPECT_EQ(buffer->Lock(0, count, &second, &secondCount, nullptr, nullptr, 0), DSERR_INVALIDCALL);
    EXPECT_EQ(std::vector<BYTE>(static_cast<BYTE*>(data), static_cast<BYTE*>(data) + count), before);
    EXPECT_EQ(buffer->Unlock(data, count, nullptr, 0), S_OK);
}

TEST_F(TestCaptureSourceTest, RecordsTheCallsInOrderWithTheirArguments)
{
    Open();
    Tick();
    using K = CaptureCallKind;
    EXPECT_EQ(source.CallKinds(), (std::vector<K> { K::CreateDevice, K::Initialize, K::CreateCaptureBuffer, K::Start,
                                                   K::Lock, K::GetCurrentPosition, K::Unlock }));
    const std::vector<CaptureCall>& calls = source.Calls();
    EXPECT_FALSE(calls[0].deviceGiven);
    // Initialize on a device from DirectSoundCaptureCreate is answered DSERR_ALREADYINITIALIZED by
    // default.
    EXPECT_EQ(calls[1].result, DSERR_ALREADYINITIALIZED);
    EXPECT_FALSE(calls[2].outerGiven);
    EXPECT_EQ(calls[2].desc.dwSize, 28u);
    EXPECT_EQ(calls[2].desc.dwBufferBytes, kRing);
    EXPECT_TRUE(calls[2].formatGiven);
    EXPECT_EQ(calls[2].format.nSamplesPerSec, 11025u);
    EXPECT_EQ(calls[3].flags, DSCBSTART_LOOPING);

    const CaptureCall& lock = calls[4];
    EXPECT_EQ(lock.offset, 0u);
    EXPECT_EQ(lock.bytes, kRing);
    EXPECT_EQ(lock.flags, 0u);
    EXPECT_TRUE(lock.firstPointerGiven && lock.firstCountGiven);
    EXPECT_FALSE(lock.secondPointerGiven || lock.secondCountGiven);
    EXPECT_EQ(lock.lockedBytes, kRing);
    ASSERT_NE(lock.firstPointer, nullptr);

    EXPECT_FALSE(calls[5].capturePositionAsked);
    EXPECT_TRUE(calls[5].readPositionAsked);
    // Unlock must get back the very pointer that Lock handed out.
    EXPECT_EQ(calls[6].firstPointer, lock.firstPointer);
    EXPECT_EQ(calls[6].bytes, kRing);
    EXPECT_FALSE(calls[6].secondPointerGiven);
    EXPECT_EQ(calls[6].secondBytes, 0u);

    EXPECT_EQ(source.Count(K::Lock), 1u);
    // Clearing the log does not forget the last device and buffer.
    source.ClearCalls();
    EXPECT_TRUE(source.Calls().empty());
    EXPECT_EQ(source.LastDevice(), device);
    EXPECT_EQ(source.LastBuffer(), buffer);
}

TEST_F(TestCaptureSourceTest, MarksCallsAfterRelease)
{
    Open();
    buffer->Release();
    DWORD position = 0;
    buffer->GetCurrentPosition(nullptr, &position);
    device->Release();
    const std::vector<CaptureCall>& calls = source.Calls();
    ASSERT_GE(calls.size(), 3u);
    // The last three records are the buffer release, the call made on the released buffer, and the
    // device release.
    const CaptureCall& released = calls[calls.size() - 3];
    EXPECT_EQ(released.kind, CaptureCallKind::ReleaseBuffer);
    EXPECT_FALSE(released.afterRelease);
    EXPECT_TRUE(calls[calls.size() - 2].afterRelease);
    EXPECT_EQ(calls.back().kind, CaptureCallKind::ReleaseDevice);
    EXPECT_FALSE(calls.back().afterRelease);
}

TEST_F(TestCaptureSourceTest, ChecksTheDescriptionLikeTheRealDevice)
{
    ASSERT_EQ(DirectSoundCaptureCreate(nullptr, &device, nullptr), S_OK);
    format.nSamplesPerSec = 44100;
    // A refused description leaves the out pointer null, yet the call is still recorded with the
    // format it was given.
    EXPECT_EQ(device->CreateCaptureBuffer(&desc, &buffer, nullptr), E_INVALIDARG);
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(source.Calls().back().format.nSamplesPerSec, 44100u);
    format.nSamplesPerSec = 11025;
    int outer = 0;
    // A non-null outer pointer is refused, and no buffer becomes the last one.
    EXPECT_EQ(device->CreateCaptureBuffer(&desc, &buffer, &outer), DSERR_NOAGGREGATION);
    EXPECT_TRUE(source.Calls().back().outerGiven);
    EXPECT_EQ(source.LastBuffer(), nullptr);
}

TEST_F(TestCaptureSourceTest, InjectedCreationFailures)
{
    source.FailDeviceCreation(E_FAIL);
    EXPECT_EQ(DirectSoundCaptureCreate(nullptr, &device, nullptr), E_FAIL);
    EXPECT_EQ(device, nullptr);
    // Passing S_OK turns the injected failure off; the same holds for the other Fail calls below.
    source.FailDeviceCreation(S_OK);
    ASSERT_EQ(DirectSoundCaptureCreate(nullptr, &device, nullptr), S_OK);

    source.SetInitializeResult(S_OK);
    EXPECT_EQ(device->Initialize(nullptr), S_OK);
    for (HRESULT failure : { E_INVALIDARG, DSERR_NODRIVER }) {
        source.FailBufferCreation(failure);
        // The out pointer is preset to a non-null value so that the test proves a failure writes
        // null.
        buffer = reinterpret_cast<IDirectSoundCaptureBuffer*>(1);
        EXPECT_EQ(device->CreateCaptureBuffer(&desc, &buffer, nullptr), failure);
        EXPECT_EQ(buffer, nullptr);
    }
    EXPECT_EQ(source.LastBuffer(), nullptr);
    // Failed creations are still recorded, one per attempt.
    EXPECT_EQ(source.Count(CaptureCallKind::CreateCaptureBuffer), 2u);
}

TEST_F(TestCaptureSourceTest, InjectedAccessFailures)
{
    source.SetSignal(&Ramp);
    source.SetCapturedCounts({ 500 });
    // Opened without Start, so that Start can first meet the injected failure.
    Open(kNoStart);
    source.FailStart(DSERR_NODRIVER);
    EXPECT_EQ(buffer->Start(DSCBSTART_LOOPING), DSERR_NODRIVER);
    source.FailStart(S_OK);
    EXPECT_EQ(buffer->Start(DSCBSTART_LOOPING), S_OK);

    source.FailLock(E_FAIL);
    LPVOID data = reinterpret_cast<LPVOID>(1);
    DWORD count = kRing;
    EXPECT_EQ(buffer->Lock(0, count, &data, &count, nullptr, nullptr, 0), E_FAIL);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(count, 0u);
    source.FailLock(S_OK);

    source.FailPosition(E_FAIL);
    DWORD position = 4242;
    EXPECT_EQ(buffer->GetCurrentPosition(nullptr, &position), E_FAIL);
    // A failed position query leaves the output untouched.
    EXPECT_EQ(position, 4242u);
    source.FailPosition(S_OK);

    source.LimitLockedBytes(1000);
    count = kRing;
    ASSERT_EQ(buffer->Lock(0, count, &data, &count, nullptr, nullptr, 0), S_OK);
    // LimitLockedBytes caps the size Lock reports, even though the whole ring was asked for.
    EXPECT_EQ(count, 1000u);
    EXPECT_EQ(buffer->Unlock(data, count, nullptr, 0), S_OK);
}

TEST(TestCaptureSourceInstall, OnlyAnInstalledSourceHandsOutDevices)
{
    const GUID unknown {};
    IDirectSoundCapture* device = nullptr;
    {
        CTestCaptureSource source;
        source.Install();
        EXPECT_EQ(DirectSoundCaptureCreate(&unknown, &device, nullptr), S_OK);
        // A non-null device GUID pointer is recorded as deviceGiven; its value does not matter
        // here.
        EXPECT_TRUE(source.Calls().back().deviceGiven);
        source.Uninstall();
        EXPECT_EQ(DirectSoundCaptureCreate(nullptr, &device, nullptr), DSERR_NODRIVER);
        EXPECT_EQ(device, nullptr);
        // Installed again, so the later check sees the uninstall done by the destructor.
        source.Install();
    }
    // Destroying the source uninstalls it.
    device = reinterpret_cast<IDirectSoundCapture*>(1);
    EXPECT_EQ(DirectSoundCaptureCreate(nullptr, &device, nullptr), DSERR_NODRIVER);
    EXPECT_EQ(device, nullptr);
}

TEST(TestCaptureSourceInstall, RefusesBadArgumentsWithoutAskingTheSource)
{
    CTestCaptureSource source;
    source.Install();
    int outer = 0;
    IDirectSoundCapture* device = reinterpret_cast<IDirectSoundCapture*>(1);
    EXPECT_EQ(DirectSoundCaptureCreate(nullptr, &device, &outer), DSERR_NOAGGREGATION);
    EXPECT_EQ(device, nullptr);
    EXPECT_EQ(DirectSoundCaptureCreate(nullptr, nullptr, nullptr), E_INVALIDARG);
    // Both bad calls are answered before the source is asked, so nothing is recorded.
    EXPECT_TRUE(source.Calls().empty());
}

} // namespace
