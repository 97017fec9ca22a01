// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The bytes of a capture buffer: a ring that the capture thread writes into
// and that callers copy out of, each under a short lock; and the copy a
// caller holds between Lock and Unlock.

#include "platform/win_types.h"

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

constexpr BYTE kSilenceByte = 128;

class CCaptureRing final {
public:
    // A ring of `size` bytes (at least 1) of silence, not yet capturing.
    explicit CCaptureRing(DWORD size);

    DWORD Size() const { return static_cast<DWORD>(m_bytes.size()); }

    // From now on Write records. Looping: wrap at the end and go on; not
    // looping: stop once the end is reached.
    void Start(bool looping);

    // Appends captured bytes at the read position and moves it on, wrapping.
    // data null: `count` bytes are missing from the stream; silence is
    // written in their place so that the ring keeps time. Ignored while not
    // capturing.
    void Write(const BYTE* data, std::size_t count);

    // Forgets the sound the ring holds: every byte silence, the read
    // position where it is.
    void Clear();

    // The offset up to which data is complete; the byte before it is newest.
    DWORD ReadPosition() const;

    // Copies the whole ring (Size() bytes) into `copy` and returns the read
    // position that belongs to that copy.
    DWORD CopyTo(BYTE* copy) const;

private:
    mutable std::mutex m_mutex;
    std::vector<BYTE> m_bytes;
    std::size_t m_nWrite { 0 };
    bool m_bCapturing { false };
    bool m_bLooping { false };
};

// The region of a capture ring that a caller holds between Lock and Unlock.
// The region is a copy of the ring taken at the lock, so it stays as it was
// while capture goes on into the ring itself. One lock at a time.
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
