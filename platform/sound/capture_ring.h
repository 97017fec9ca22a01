// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The bytes of a capture buffer: a ring that the capture thread writes into
// and that callers copy out of, each under a short lock.

#include "platform/win_types.h"

#include <cstddef>
#include <mutex>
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
