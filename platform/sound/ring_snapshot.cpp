// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/ring_snapshot.h"

#include "platform/sound/dsound_results.h"

#include <algorithm>

namespace {

// Each out-argument that was given becomes null or 0, so the caller never sees a stale region,
// whichever check fails.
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
    // Cleared before any check, so every early return leaves the outputs null or 0.
    ClearOutputs(p1, n1, p2, n2);
    const DWORD ring = static_cast<DWORD>(m_copy.size());
    if (p1 == nullptr || n1 == nullptr || (p2 == nullptr) != (n2 == nullptr))
        return E_INVALIDARG;
    if (flags != 0 || offset >= ring || bytes == 0 || bytes > ring)
        return E_INVALIDARG;

    std::lock_guard lock(m_mutex);
    if (m_bLocked)
        return DSERR_INVALIDCALL;
    // The whole ring is copied under the snapshot's mutex. The position returned belongs to this
    // copy, and the live ring may already have moved on.
    m_nReadPosition = takeCopy(m_copy.data());
    m_pRegion = m_copy.data() + offset;
    // The region never wraps. With a 1000-byte ring, offset 900 and 300 bytes give 100 bytes at
    // offset 900, and *p2, *n2 stay null and 0.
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
    // Only the exact pointer and count handed out by Lock release the lock, and any second region
    // is refused.
    if (p1 != m_pRegion || n1 != m_nRegion || p2 != nullptr || n2 != 0)
        return E_INVALIDARG;
    m_bLocked = false;
    return S_OK;
}

std::optional<DWORD> CRingSnapshot::LockedReadPosition() const
{
    std::lock_guard lock(m_mutex);
    if (!m_bLocked)
        return std::nullopt;
    // This is the position taken together with the copy, not the ring's current one.
    return m_nReadPosition;
}
