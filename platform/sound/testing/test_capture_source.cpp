// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/testing/test_capture_source.h"

#include "platform/sound/capture_ring.h"
#include "platform/sound/dsound.h"
#include "platform/sound/testing/test_capture_buffer.h"
#include "platform/sound/testing/test_capture_device.h"
#include "platform/sound/testing/wav_samples.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// About 100 ms of samples: how much newer the ring is at each lock under
// the default clock.
constexpr std::uint64_t kDefaultLockStep = 1102;

} // namespace

// Initialize answers DSERR_ALREADYINITIALIZED until SetInitializeResult changes it; the other
// results start at S_OK.
CTestCaptureSource::CTestCaptureSource()
    : m_hrInitialize(DSERR_ALREADYINITIALIZED)
{
}

CTestCaptureSource::~CTestCaptureSource()
{
    Uninstall();
}

CTestCaptureSource* CTestCaptureSource::s_pInstalled = nullptr;

// Replaces any source installed before, without telling it.
void CTestCaptureSource::Install()
{
    s_pInstalled = this;
}

// Clears the slot only when this source holds it, so destroying a source that was replaced leaves
// the newer one installed.
void CTestCaptureSource::Uninstall()
{
    if (s_pInstalled == this)
        s_pInstalled = nullptr;
}

HRESULT CTestCaptureSource::CreateDevice(LPCGUID device, IDirectSoundCapture** capture)
{
    // Recorded on the source itself and never marked afterRelease.
    CaptureCall call { .kind = CaptureCallKind::CreateDevice };
    call.deviceGiven = device != nullptr;
    call.result = m_hrDeviceCreation;
    // A null out-pointer gives E_INVALIDARG even when a failure was injected. Otherwise the
    // pointer is nulled first, and a device is made only when no failure is set.
    if (capture == nullptr) {
        call.result = E_INVALIDARG;
    } else {
        *capture = nullptr;
        if (SUCCEEDED(call.result)) {
            m_devices.push_back(std::make_unique<CTestCaptureDevice>(*this));
            *capture = m_devices.back().get();
        }
    }
    Record(call);
    return call.result;
}

HRESULT CTestCaptureSource::CreateBuffer(DWORD ringBytes, IDirectSoundCaptureBuffer** buffer)
{
    // No checks are made here, since the device has already made them. The buffer keeps a stable
    // address because it lives behind a unique_ptr in a vector that only grows.
    m_buffers.push_back(std::make_unique<CTestCaptureBuffer>(*this, ringBytes));
    *buffer = m_buffers.back().get();
    return S_OK;
}

void CTestCaptureSource::SetSignal(Signal signal)
{
    m_signal = std::move(signal);
}

bool CTestCaptureSource::LoadWav(const std::string& path, bool loop)
{
    std::optional<std::vector<BYTE>> samples = ReadWavSamples(path);
    if (!samples)
        return false;
    SetSamples(std::move(*samples), loop);
    return true;
}

void CTestCaptureSource::SetSamples(std::vector<BYTE> samples, bool loop)
{
    // The samples sit behind a shared pointer, so the std::function, which must be copyable,
    // shares them instead of copying the vector. An empty vector gives silence at every index.
    auto shared = std::make_shared<const std::vector<BYTE>>(std::move(samples));
    m_signal = [shared, loop](std::uint64_t index) -> BYTE {
        if (shared->empty())
            return kSilenceByte;
        if (loop)
            return (*shared)[index % shared->size()];
        return index < shared->size() ? (*shared)[index] : kSilenceByte;
    };
}

void CTestCaptureSource::SetRing(std::vector<BYTE> bytes, DWORD readPosition)
{
    // For a looping started buffer whose ring holds bytes.size() bytes, N = size + readPosition
    // puts bytes[j] at offset j and the read position at readPosition. Example with 8 bytes and
    // position 3: N = 11, so samples 3..10 place bytes[3..7] and bytes[0..2] at their own offsets,
    // and 11 mod 8 = 3.
    const std::uint64_t captured = bytes.size() + readPosition;
    SetSamples(std::move(bytes), true);
    m_clock = [captured](unsigned) { return captured; };
}

void CTestCaptureSource::SetClock(Clock clock)
{
    m_clock = std::move(clock);
}

void CTestCaptureSource::SetCapturedCounts(std::vector<std::uint64_t> counts)
{
    // An empty list brings back the default clock rather than an empty table.
    if (counts.empty()) {
        m_clock.reset();
        return;
    }
    m_clock = [counts = std::move(counts)](unsigned lockIndex) {
        // Lock numbers past the end reuse the last count. Example: with counts {100, 200}, lock 0
        // sees 100 and locks 1, 2 and 5 see 200.
        return counts[std::min<std::size_t>(lockIndex, counts.size() - 1)];
    };
}

void CTestCaptureSource::QueueReadPositions(std::vector<DWORD> positions)
{
    // Appends, so positions queued in several calls come out in order after those still waiting.
    m_queuedPositions.insert(m_queuedPositions.end(), positions.begin(), positions.end());
}

void CTestCaptureSource::FailDeviceCreation(HRESULT result) { m_hrDeviceCreation = result; }
void CTestCaptureSource::SetInitializeResult(HRESULT result) { m_hrInitialize = result; }
void CTestCaptureSource::FailBufferCreation(HRESULT result) { m_hrBufferCreation = result; }
void CTestCaptureSource::FailStart(HRESULT result) { m_hrStart = result; }
void CTestCaptureSource::FailLock(HRESULT result) { m_hrLock = result; }
void CTestCaptureSource::FailPosition(HRESULT result) { m_hrPosition = result; }
// A limit of 0 leaves locks unlimited, because Lock only applies limits above zero.
void CTestCaptureSource::LimitLockedBytes(DWORD bytes) { m_nLockLimit = bytes; }

std::vector<CaptureCallKind> CTestCaptureSource::CallKinds() const
{
    std::vector<CaptureCallKind> kinds;
    for (const CaptureCall& call : m_calls)
        kinds.push_back(call.kind);
    return kinds;
}

std::size_t CTestCaptureSource::Count(CaptureCallKind kind) const
{
    return static_cast<std::size_t>(
        std::count_if(m_calls.begin(), m_calls.end(), [kind](const CaptureCall& call) { return call.kind == kind; }));
}

// Only the record is cleared; the lock counter, queued positions, devices and buffers stay as they
// are.
void CTestCaptureSource::ClearCalls()
{
    m_calls.clear();
}

IDirectSoundCapture* CTestCaptureSource::LastDevice() const
{
    return m_devices.empty() ? nullptr : m_devices.back().get();
}

IDirectSoundCaptureBuffer* CTestCaptureSource::LastBuffer() const
{
    return m_buffers.empty() ? nullptr : m_buffers.back().get();
}

// Without a signal every sample is silence.
BYTE CTestCaptureSource::SampleAt(std::uint64_t index) const
{
    return m_signal ? m_signal(index) : kSilenceByte;
}

std::uint64_t CTestCaptureSource::NextCapturedCount(DWORD ringBytes)
{
    // The counter is shared by all buffers and advances on each call. Default clock example: ring
    // 8192 at lock index 2 gives 8192 + 2 * 1102 = 10396 samples.
    const unsigned lockIndex = m_nLocks++;
    if (m_clock)
        return (*m_clock)(lockIndex);
    return ringBytes + kDefaultLockStep * lockIndex;
}

std::optional<DWORD> CTestCaptureSource::NextQueuedPosition()
{
    // First in, first out. An empty queue lets the caller fall back to the model's position.
    if (m_queuedPositions.empty())
        return std::nullopt;
    const DWORD position = m_queuedPositions.front();
    m_queuedPositions.pop_front();
    return position;
}
