#pragma once

// The region of a capture ring that a caller holds between Lock and Unlock.
// The region is a copy of the ring taken at the lock, so it stays as it was
// while capture goes on into the ring itself. One lock at a time.

#include "platform/win_types.h"

#include <functional>
#include <mutex>
#include <optional>
#include <vector>

class CCaptureLock final {
public:
    explicit CCaptureLock(DWORD ringBytes);

    // Fills `copy` (ringBytes bytes) with the ring and returns the read
    // position that belongs to that copy.
    using CopyTaker = std::function<DWORD(BYTE* copy)>;

    // IDirectSoundCaptureBuffer::Lock over a copy made by `takeCopy`.
    // E_INVALIDARG: p1 or n1 null, only one of p2 and n2 given, an offset
    // outside the ring, 0 bytes or more than the ring (without
    // DSCBLOCK_ENTIREBUFFER), an unknown flag. DSERR_INVALIDCALL: already
    // locked. On failure every given out-argument is null or 0.
    HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* p1, LPDWORD n1, LPVOID* p2, LPDWORD n2, DWORD flags,
                 const CopyTaker& takeCopy);

    // IDirectSoundCaptureBuffer::Unlock. DSERR_INVALIDCALL when not locked;
    // E_INVALIDARG when the pointers and counts are not those of the lock
    // (p2 null with n2 0 always stands for "no second region").
    HRESULT Unlock(LPVOID p1, DWORD n1, LPVOID p2, DWORD n2);

    // The read position of the locked copy, while locked.
    std::optional<DWORD> LockedReadPosition() const;

private:
    mutable std::mutex m_mutex;
    std::vector<BYTE> m_copy;
    bool m_bLocked { false };
    DWORD m_nReadPosition { 0 };
    LPVOID m_pFirst { nullptr };
    DWORD m_nFirst { 0 };
    LPVOID m_pSecond { nullptr };
    DWORD m_nSecond { 0 };
};
