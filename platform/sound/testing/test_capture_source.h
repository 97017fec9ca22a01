// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A capture device for unit tests, behind the same interfaces as the real
// one. It makes its sound up from a function of the sample index (or a WAV
// file, or a given ring), follows a scripted clock, fails where told to, and
// records every call made on it.
//
//     CTestCaptureSource source;
//     source.SetSignal([](std::uint64_t i) { return BYTE(128 + 100 * std::sin(i * 0.0627)); });
//     source.Install();                   // the scripted DirectSoundCaptureCreate now comes here
//     ... run the code under test ...
//     EXPECT_EQ(source.Count(CaptureCallKind::Lock), 1u);
//     EXPECT_EQ(source.Calls()[k].bytes, 8192u);
//
// The model. A started buffer has captured N samples at each lock: sample k
// (k = 0, 1, ...) is Signal(k) and lies at ring offset k mod ring size; the
// read position is N mod ring size, so the byte before it is sample N-1, the
// newest. Offsets not yet written hold silence (128). N comes from the clock
// at each lock; without a clock the ring is full at the first lock and 1102
// samples (about 100 ms) newer at each lock after it: N = ring size +
// 1102 * lock index. Without DSCBSTART_LOOPING, N stops at the ring size
// (the ring filled once, read position 0). A buffer that was never started
// holds silence with read position 0.
//
// The lock hands out a copy of the ring, made at the lock, as the real
// buffer does; GetCurrentPosition reports the read position of the last lock
// (0 before any), unless positions were queued. Descriptions are checked as
// by the real device (E_INVALIDARG for anything it cannot deliver).
//
// Ownership: the source owns every device and buffer it hands out; they stay
// valid until the source is destroyed, also after Release (which is recorded,
// and calls after it are marked afterRelease). Destroying the source
// uninstalls it. One thread at a time.
//
// A test program that uses it links zawirak_sound_testing, whose
// DirectSoundCaptureCreate (test_capture_open.cpp) hands out the installed
// source's devices, and not zawirak_sound_open.

#include "platform/sound/dsound.h"
#include "platform/sound/testing/capture_call.h"
#include "platform/win_types.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CTestCaptureDevice;
class CTestCaptureBuffer;

class CTestCaptureSource final {
public:
    // The value of sample k, 0 to 255 (128 is silence).
    using Signal = std::function<BYTE(std::uint64_t sampleIndex)>;
    // The number of samples captured at the source's lock number n: 0 for
    // the first successful lock of a started buffer, counted over all the
    // source's buffers.
    using Clock = std::function<std::uint64_t(unsigned lockIndex)>;

    // Per default: silence, the default clock, no failures, not installed.
    CTestCaptureSource();
    ~CTestCaptureSource();
    CTestCaptureSource(const CTestCaptureSource&) = delete;
    CTestCaptureSource& operator=(const CTestCaptureSource&) = delete;

    // Makes DirectSoundCaptureCreate hand out this source's devices, and
    // stops it: with no source installed it fails with DSERR_NODRIVER.
    void Install();
    void Uninstall();
    // The source installed, or null.
    static CTestCaptureSource* Installed() { return s_pInstalled; }
    // What DirectSoundCaptureCreate does with an installed source, recorded
    // as CreateDevice.
    HRESULT CreateDevice(LPCGUID device, IDirectSoundCapture** capture);

    // --- Sound ---
    void SetSignal(Signal signal);
    // The samples of a WAV file (8-bit mono 11025 Hz PCM, see wav_samples.h)
    // from sample 0; after its end they repeat (loop) or are silence.
    // False, and the signal unchanged, when the file is not such a file.
    bool LoadWav(const std::string& path, bool loop);
    void SetSamples(std::vector<BYTE> samples, bool loop);
    // Every lock sees exactly `bytes` (give the ring's size) with this read
    // position: sets the signal and a fixed clock.
    void SetRing(std::vector<BYTE> bytes, DWORD readPosition);

    // --- Time ---
    void SetClock(Clock clock);
    // Lock number n captures counts[n]; the last count holds for later locks.
    void SetCapturedCounts(std::vector<std::uint64_t> counts);
    // The next GetCurrentPosition calls report these read positions, one
    // each, instead of the model's (not checked against the ring's size).
    void QueueReadPositions(std::vector<DWORD> positions);

    // --- Failures: each holds from now on; S_OK switches it off. ---
    void FailDeviceCreation(HRESULT result);
    // What Initialize returns; DSERR_ALREADYINITIALIZED per default, as the
    // real device answers.
    void SetInitializeResult(HRESULT result);
    // CreateCaptureBuffer returns `result` without a buffer, whatever the
    // description.
    void FailBufferCreation(HRESULT result);
    // Start returns `result` and does not start.
    void FailStart(HRESULT result);
    // Lock returns `result` with null pointers and zero counts.
    void FailLock(HRESULT result);
    // GetCurrentPosition returns `result` and leaves the positions alone.
    void FailPosition(HRESULT result);
    // Lock hands out at most `bytes` bytes.
    void LimitLockedBytes(DWORD bytes);

    // --- Record ---
    const std::vector<CaptureCall>& Calls() const { return m_calls; }
    std::vector<CaptureCallKind> CallKinds() const;
    std::size_t Count(CaptureCallKind kind) const;
    void ClearCalls();
    // The last device and buffer handed out, or null.
    IDirectSoundCapture* LastDevice() const;
    IDirectSoundCaptureBuffer* LastBuffer() const;

private:
    friend class CTestCaptureDevice;
    friend class CTestCaptureBuffer;

    void Record(const CaptureCall& call) { m_calls.push_back(call); }
    HRESULT CreateBuffer(DWORD ringBytes, IDirectSoundCaptureBuffer** buffer);
    BYTE SampleAt(std::uint64_t index) const;
    std::uint64_t NextCapturedCount(DWORD ringBytes);
    std::optional<DWORD> NextQueuedPosition();

    static CTestCaptureSource* s_pInstalled;
    Signal m_signal;
    std::optional<Clock> m_clock;
    unsigned m_nLocks { 0 };
    std::deque<DWORD> m_queuedPositions;

    HRESULT m_hrDeviceCreation { S_OK };
    HRESULT m_hrInitialize;
    HRESULT m_hrBufferCreation { S_OK };
    HRESULT m_hrStart { S_OK };
    HRESULT m_hrLock { S_OK };
    HRESULT m_hrPosition { S_OK };
    std::optional<DWORD> m_nLockLimit;

    std::vector<CaptureCall> m_calls;
    std::vector<std::unique_ptr<CTestCaptureDevice>> m_devices;
    std::vector<std::unique_ptr<CTestCaptureBuffer>> m_buffers;
};
