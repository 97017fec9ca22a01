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
    DWORD dwFlags;              // must be 0
    DWORD dwBufferBytes;        // the ring's size in bytes
    DWORD dwReserved;           // must be 0
    LPWAVEFORMATEX lpwfxFormat; // the format to capture in
    DWORD dwFXCount;            // must be 0
    LPDSCEFFECTDESC lpDSCFXDesc;// must be null
};
using LPCDSCBUFFERDESC = const DSCBUFFERDESC*;

// dwSize is the record's size in the original 32-bit layout, not sizeof
// here (on a 64-bit build the record is larger). Any other value is
// rejected with E_INVALIDARG.
constexpr DWORD kCaptureDescSize = 28;

// IDirectSoundCaptureBuffer::Start: wrap at the end of the ring and go on.
// Without it capture stops when the ring has been filled once.
constexpr DWORD DSCBSTART_LOOPING = 0x00000001;
