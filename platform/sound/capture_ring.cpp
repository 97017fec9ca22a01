// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/capture_ring.h"

#include "platform/sound/dsound.h"

#include <algorithm>
#include <cstring>

// std::max keeps the ring at least one byte long, so the chunk in Write is never 0 and its loop
// always moves on; a size of 0 gives a one-byte ring.
CCaptureRing::CCaptureRing(DWORD size)
    : m_bytes(std::max<DWORD>(size, 1), kSilenceByte)
{
}

void CCaptureRing::Start(bool looping)
{
    std::lock_guard lock(m_mutex);
    m_bCapturing = true;
    m_bLooping = looping;
}

void CCaptureRing::Write(const BYTE* data, std::size_t count)
{
    std::lock_guard lock(m_mutex);
    // Each pass fills up to the ring's end. With a ring of 8, the write at 6 and count 5: 2 bytes,
    // wrap to 0, then 3 more if looping; otherwise capture stops and those 3 are dropped.
    while (m_bCapturing && count > 0) {
        std::size_t chunk = std::min(count, m_bytes.size() - m_nWrite);
        if (data != nullptr) {
            std::memcpy(m_bytes.data() + m_nWrite, data, chunk);
            data += chunk;
        } else {
            std::memset(m_bytes.data() + m_nWrite, kSilenceByte, chunk);
        }
        count -= chunk;
        m_nWrite += chunk;
        if (m_nWrite == m_bytes.size()) {
            m_nWrite = 0;
            m_bCapturing = m_bLooping;
        }
    }
}

void CCaptureRing::Clear()
{
    std::lock_guard lock(m_mutex);
    std::fill(m_bytes.begin(), m_bytes.end(), kSilenceByte);
}

DWORD CCaptureRing::ReadPosition() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<DWORD>(m_nWrite);
}

DWORD CCaptureRing::CopyTo(BYTE* copy) const
{
    std::lock_guard lock(m_mutex);
    // `copy` must hold Size() bytes. The bytes and the returned position are read under one lock,
    // so they belong together.
    std::memcpy(copy, m_bytes.data(), m_bytes.size());
    return static_cast<DWORD>(m_nWrite);
}

namespace {

void ClearOutputs(LPVOID* p1, LPDWORD n1, LPVOID* p2, LPDWORD n2)
{
    if (p1 != nullptr)
        *p1 = nullptr;
    if (n1 != nullptr)
        *n1 = 0;
    if (p2 != nullptr)
        *p2 = nullptr;
    if (n2 != nullptr)
        *n2 = 0;
}

} // namespace

CRingSnapshot::CRingSnapshot(DWORD ringBytes)
    : m_copy(ringBytes)
{
}

HRESULT CRingSnapshot::Lock(DWORD offset, DWORD bytes, LPVOID* p1, LPDWORD n1, LPVOID* p2, LPDWORD n2,
                           DWORD flags, const CopyTaker& takeCopy)
{
    ClearOutputs(p1, n1, p2, n2);
    const DWORD ring = static_cast<DWORD>(m_copy.size());
    if (p1 == nullptr || n1 == nullptr || (p2 == nullptr) != (n2 == nullptr))
        return E_INVALIDARG;
    if (flags != 0 || offset >= ring || bytes == 0 || bytes > ring)
        return E_INVALIDARG;

    std::lock_guard lock(m_mutex);
    if (m_bLocked)
        return DSERR_INVALIDCALL;
    // The copy is taken only after the checks and the busy test pass, so a refused Lock leaves the
    // held copy as it was.
    m_nReadPosition = takeCopy(m_copy.data());
    m_pRegion = m_copy.data() + offset;
    // The region is clipped at the ring's end and never wraps. With a ring of 100, offset 90 and
    // bytes 30, it is 10 bytes.
    m_nRegion = std::min(bytes, ring - offset);
    m_bLocked = true;
    *p1 = m_pRegion;
    *n1 = m_nRegion;
    return S_OK;
}

HRESULT CRingSnapshot::Unlock(LPVOID p1, DWORD n1, LPVOID p2, DWORD n2)
{
    std::lock_guard lock(m_mutex);
    if (!m_bLocked)
        return DSERR_INVALIDCALL;
    // Only the exact pointer and count that Lock handed out match. Lock never gives a second
    // region, so any second region named here is refused.
    if (p1 != m_pRegion || n1 != m_nRegion || p2 != nullptr || n2 != 0)
        return E_INVALIDARG;
    m_bLocked = false;
    return S_OK;
}

std::optional<DWORD> CRingSnapshot::LockedReadPosition() const
{
    std::lock_guard lock(m_mutex);
    // Empty while unlocked, so callers fall back to the live ring's read position.
    if (!m_bLocked)
        return std::nullopt;
    return m_nReadPosition;
}
