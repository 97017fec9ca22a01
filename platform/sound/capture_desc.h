// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The description of a capture buffer and the flags of its calls.

#include "platform/sound/wave_format.h"
#include "platform/win_types.h"

// Capture effects are not offered; the record only names them.
struct DSCEFFECTDESC;
using LPDSCEFFECTDESC = DSCEFFECTDESC*;

struct DSCBUFFERDESC {
    DWORD dwSize;               // which form of the record the caller fills in, see below
    DWORD dwFlags;              // 0
    DWORD dwBufferBytes;        // the ring's size in bytes
    DWORD dwReserved;           // 0
    LPWAVEFORMATEX lpwfxFormat; // the format to capture in
    DWORD dwFXCount;            // 0
    LPDSCEFFECTDESC lpDSCFXDesc;// null
};

// dwSize is the record's size in the original 32-bit layout, not sizeof
// here (on a 64-bit build the record is larger).
constexpr DWORD kCaptureDescSize = 28;

// The one format the service captures in: unsigned 8-bit mono PCM at this
// rate, into a ring of at most kMaxCaptureRingBytes.
constexpr DWORD kCaptureSampleRate = 11025;
constexpr DWORD kMaxCaptureRingBytes = 1u << 20;

// Whether the service can serve `desc`: the record's one form, a ring within
// the limit and the format above. Flags, effects and reserved fields are not
// looked at.
inline bool IsServedCaptureDesc(const DSCBUFFERDESC* desc)
{
    const WAVEFORMATEX* format = desc != nullptr ? desc->lpwfxFormat : nullptr;
    return format != nullptr && desc->dwSize == kCaptureDescSize && desc->dwBufferBytes > 0
        && desc->dwBufferBytes <= kMaxCaptureRingBytes && format->wFormatTag == WAVE_FORMAT_PCM
        && format->nChannels == 1 && format->nSamplesPerSec == kCaptureSampleRate && format->wBitsPerSample == 8;
}

// IDirectSoundCaptureBuffer::Start: wrap at the end of the ring and go on.
// Without it capture stops when the ring has been filled once.
constexpr DWORD DSCBSTART_LOOPING = 0x00000001;
