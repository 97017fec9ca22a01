// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/testing/test_capture_buffer.h"

#include "platform/sound/capture_ring.h"
#include "platform/sound/testing/test_capture_source.h"

#include <algorithm>

namespace {

void ClearLockOutputs(LPVOID* p1, LPDWORD n1, LPVOID* p2, LPDWORD n2)
{
    for (LPVOID* pointer : { p1, p2 })
        if (pointer != nullptr)
            *pointer = nullptr;
    for (LPDWORD count : { n1, n2 })
        if (count != nullptr)
            *count = 0;
}

} // namespace

// The snapshot is sized to the ring, matching MakeRing, which fills exactly m_nRingBytes bytes of
// the copy.
CTestCaptureBuffer::CTestCaptureBuffer(CTestCaptureSource& source, DWORD ringBytes)
    : m_source(source)
    , m_nRingBytes(ringBytes)
    , m_snapshot(ringBytes)
{
}

// Looping is the only flag accepted, and any other bit gives E_INVALIDARG. An injected failure is
// checked first. Neither failing branch touches the started or looping state, and a later
// successful Start sets looping again from its own flags.
HRESULT CTestCaptureBuffer::Start(DWORD flags)
{
    // afterRelease is taken before anything changes, so it marks calls made on a buffer that was
    // already released.
    CaptureCall call { .kind = CaptureCallKind::Start, .afterRelease = m_bReleased };
    call.flags = flags;
    if (FAILED(m_source.m_hrStart)) {
        call.result = m_source.m_hrStart;
    } else if ((flags & ~DSCBSTART_LOOPING) != 0) {
        call.result = E_INVALIDARG;
    } else {
        m_bStarted = true;
        m_bLooping = (flags & DSCBSTART_LOOPING) != 0;
    }
    m_source.Record(call);
    return call.result;
}

HRESULT CTestCaptureBuffer::Lock(DWORD offset, DWORD bytes, LPVOID* p1, LPDWORD n1, LPVOID* p2, LPDWORD n2,
                                 DWORD flags)
{
    CaptureCall call { .kind = CaptureCallKind::Lock, .afterRelease = m_bReleased };
    call.offset = offset;
    call.bytes = bytes;
    call.flags = flags;
    call.firstPointerGiven = p1 != nullptr;
    call.firstCountGiven = n1 != nullptr;
    call.secondPointerGiven = p2 != nullptr;
    call.secondCountGiven = n2 != nullptr;

    // A limit hands out fewer bytes than a valid call asks for.
    DWORD lockBytes = bytes;
    // Without a limit this equals the ring size, which can never be below an accepted request, so
    // nothing is cut. The cut applies only to plain requests (flags 0) that fit the ring, and a
    // limit of 0 does nothing. Example: ring 8192, limit 4096, Lock(0, 8192) hands out 4096 bytes.
    const DWORD limit = m_source.m_nLockLimit.value_or(m_nRingBytes);
    if (flags == 0 && bytes <= m_nRingBytes && limit > 0 && limit < bytes)
        lockBytes = limit;
    if (FAILED(m_source.m_hrLock)) {
        ClearLockOutputs(p1, n1, p2, n2);
        call.result = m_source.m_hrLock;
    } else {
        // The lambda builds the ring at lock time. An unstarted buffer sees 0 captured samples, so
        // it is all silence with read position 0. Without looping the count is capped at the ring
        // size. Only a started buffer draws from the source's clock and so advances the source's
        // lock counter.
        call.result = m_snapshot.Lock(offset, lockBytes, p1, n1, p2, n2, flags, [this](BYTE* copy) {
            const std::uint64_t captured = m_bStarted ? m_source.NextCapturedCount(m_nRingBytes) : 0;
            return MakeRing(m_bLooping ? captured : std::min<std::uint64_t>(captured, m_nRingBytes), copy);
        });
    }
    // Only a successful lock moves the position that GetCurrentPosition reports.
    if (SUCCEEDED(call.result))
        m_nReadPosition = *m_snapshot.LockedReadPosition();
    // Recorded after the call, so the record shows what the caller received, including the outputs
    // cleared on failure.
    call.firstPointer = p1 != nullptr ? *p1 : nullptr;
    call.lockedBytes = n1 != nullptr ? *n1 : 0;
    call.secondPointer = p2 != nullptr ? *p2 : nullptr;
    call.secondBytes = n2 != nullptr ? *n2 : 0;
    m_source.Record(call);
    return call.result;
}

// Only the newest ring-size samples survive, and older ones are overwritten. Example with ring 8:
// captured 11 writes samples 3..10 to offsets 3..7 and 0..2 and returns 3, so offset 2 holds
// sample 10, the newest. Captured 5 fills offsets 0..4, leaves 5..7 silent and returns 5.
DWORD CTestCaptureBuffer::MakeRing(std::uint64_t captured, BYTE* copy) const
{
    std::fill(copy, copy + m_nRingBytes, kSilenceByte);
    const std::uint64_t written = std::min<std::uint64_t>(captured, m_nRingBytes);
    for (std::uint64_t k = captured - written; k < captured; ++k)
        copy[k % m_nRingBytes] = m_source.SampleAt(k);
    return static_cast<DWORD>(captured % m_nRingBytes);
}

// The arguments are recorded as given; the result comes from the snapshot alone, with no
// injectable failure.
HRESULT CTestCaptureBuffer::Unlock(LPVOID p1, DWORD n1, LPVOID p2, DWORD n2)
{
    CaptureCall call { .kind = CaptureCallKind::Unlock, .afterRelease = m_bReleased };
    call.firstPointer = p1;
    call.bytes = n1;
    call.secondPointerGiven = p2 != nullptr;
    call.secondPointer = p2;
    call.secondBytes = n2;
    call.result = m_snapshot.Unlock(p1, n1, p2, n2);
    m_source.Record(call);
    return call.result;
}

HRESULT CTestCaptureBuffer::GetCurrentPosition(LPDWORD capturePos, LPDWORD readPos)
{
    CaptureCall call { .kind = CaptureCallKind::GetCurrentPosition, .afterRelease = m_bReleased };
    call.capturePositionAsked = capturePos != nullptr;
    call.readPositionAsked = readPos != nullptr;
    if (FAILED(m_source.m_hrPosition)) {
        call.result = m_source.m_hrPosition;
    } else if (capturePos == nullptr && readPos == nullptr) {
        call.result = E_INVALIDARG;
    } else {
        // A queued position is taken only when the call succeeds, and both outputs receive the
        // same value. With nothing queued it is the read position of the last successful lock, or
        // 0 before any.
        const DWORD position = m_source.NextQueuedPosition().value_or(m_nReadPosition);
        call.readPosition = position;
        if (capturePos != nullptr)
            *capturePos = position;
        if (readPos != nullptr)
            *readPos = position;
    }
    m_source.Record(call);
    return call.result;
}

// Always returns 0 and frees nothing, since the source keeps the buffer. The flag is set after
// recording, so only a second Release is itself marked afterRelease.
ULONG CTestCaptureBuffer::Release()
{
    m_source.Record({ .kind = CaptureCallKind::ReleaseBuffer, .afterRelease = m_bReleased });
    m_bReleased = true;
    return 0;
}
