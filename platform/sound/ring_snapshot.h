// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The region of a capture ring that a caller holds between Lock and Unlock.
// The region is a copy of the ring taken at the lock, so it stays as it was
// while capture goes on into the ring itself. One lock at a time.

#include "platform/win_types.h"

#include <functional>
#include <mutex>
#include <optional>
#include <vector>

class CRingSnapshot final {
public:
    explicit CRingSnapshot(DWORD ringBytes);

    // Fills `copy` (ringBytes bytes) with the ring and returns the read
    // position that belongs to that copy.
    using CopyTaker = std::function<DWORD(BYTE* copy)>;

    // IDirectSoundCaptureBuffer::Lock over a copy made by `takeCopy`: one
    // region, from `offset` up to the ring's end at most.
    // E_INVALIDARG: p1 or n1 null, only one of p2 and n2 given, an offset
    // outside the ring, 0 bytes or more than the ring, any flag.
    // DSERR_INVALIDCALL: already locked. On failure every given
    // out-argument is null or 0.
    HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* p1, LPDWORD n1, LPVOID* p2, LPDWORD n2, DWORD flags,
                 const CopyTaker& takeCopy);

    // IDirectSoundCaptureBuffer::Unlock. DSERR_INVALIDCALL when not locked;
    // E_INVALIDARG when the pointer and count are not those of the lock or
    // a second region is named.
    HRESULT Unlock(LPVOID p1, DWORD n1, LPVOID p2, DWORD n2);

    // The read position of the locked copy, while locked.
    std::optional<DWORD> LockedReadPosition() const;

private:
    mutable std::mutex m_mutex;
    std::vector<BYTE> m_copy;
    bool m_bLocked { false };
    DWORD m_nReadPosition { 0 };
    LPVOID m_pRegion { nullptr };
    DWORD m_nRegion { 0 };
};
