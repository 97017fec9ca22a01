// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sound-capture service: its result codes, the description of a capture
// buffer, the capture device and buffer, and the call that opens a device.

#include "platform/win_types.h"

// Result codes of the capture service; the general ones come from
// platform/win_types.h.
// A call that is not allowed in the object's present state (a second lock,
// an unlock without a lock).
constexpr HRESULT DSERR_INVALIDCALL = static_cast<HRESULT>(0x88780032u);
// No sound server or no capture source to open.
constexpr HRESULT DSERR_NODRIVER = static_cast<HRESULT>(0x88780078u);
// Initialize on a device that its creation has already initialised.
constexpr HRESULT DSERR_ALREADYINITIALIZED = static_cast<HRESULT>(0x88780082u);
// An aggregating outer object was passed; the objects cannot be aggregated.
constexpr HRESULT DSERR_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);

// A capture device's name; only the default device (a null one) is opened.
struct GUID {};
using LPCGUID = const GUID*;

// The description of a stream of sound samples.
constexpr WORD WAVE_FORMAT_PCM = 1;

struct WAVEFORMATEX {
    WORD wFormatTag;      // WAVE_FORMAT_PCM: linear PCM
    WORD nChannels;       // 1 = mono
    DWORD nSamplesPerSec; // sample frames per second
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;     // bytes per sample frame
    WORD wBitsPerSample;  // 8: unsigned bytes, silence is 128
    WORD cbSize;          // extra format bytes; ignored for PCM
};
using LPWAVEFORMATEX = WAVEFORMATEX*;

// The description of a capture buffer and the flags of its calls. Capture
// effects are not offered; the record only names them.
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

// The capture device and the capture buffer, as the program sees them.
//
// A capture buffer is a ring that the service fills by itself, wrapping from
// its end to its start, once started. Its read position is the offset up to
// which captured data is complete: the byte just before it (cyclically) is
// the newest sample, the byte at it the oldest. A new ring holds silence.
//
// The objects are made by DirectSoundCaptureCreate and CreateCaptureBuffer
// and given back with Release, after which the pointer is invalid. A buffer
// stays usable after its device has been released. One thread at a time
// calls an object; the service's own thread only fills the ring.

class IDirectSoundCaptureBuffer;

class IDirectSoundCapture {
public:
    // The device is initialised when it is created, so this only answers
    // DSERR_ALREADYINITIALIZED.
    virtual HRESULT Initialize(LPCGUID device) = 0;
    // Makes a capture buffer after the description (see DSCBUFFERDESC).
    // E_INVALIDARG for a description or format that cannot be served, or a
    // null argument; DSERR_NOAGGREGATION with an outer object; another
    // failure code when the sound service cannot open the stream. On failure
    // *buffer is null.
    virtual HRESULT CreateCaptureBuffer(const DSCBUFFERDESC* desc, IDirectSoundCaptureBuffer** buffer,
                                        void* outer) = 0;
    // Gives the object back; returns the number of references left (0).
    virtual ULONG Release() = 0;

protected:
    virtual ~IDirectSoundCapture() = default;
};

class IDirectSoundCaptureBuffer {
public:
    // Begins filling the ring at the read position (flags 0 or
    // DSCBSTART_LOOPING). Before the first Start nothing is recorded.
    virtual HRESULT Start(DWORD flags) = 0;
    // Hands out `bytes` bytes of the ring from `offset`, up to the ring's
    // end, as a copy taken at this call: the region does not change while it
    // is locked, and capture goes on meanwhile. There is never a second
    // region: p2 and n2, if given, get null and 0. p1 and n1 are required;
    // flags must be 0. One lock at a time: DSERR_INVALIDCALL while locked.
    virtual HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* p1, LPDWORD n1, LPVOID* p2, LPDWORD n2,
                         DWORD flags) = 0;
    // Releases the region with the pointer and count that Lock gave (p2
    // null, n2 0).
    virtual HRESULT Unlock(LPVOID p1, DWORD n1, LPVOID p2, DWORD n2) = 0;
    // The read position and the capture position (either may be null, not
    // both). While the ring is locked, the positions are those of the locked
    // copy, so that the byte before the read position is the newest byte of
    // that copy. The capture position equals the read position: only
    // complete data is ever written into the ring.
    virtual HRESULT GetCurrentPosition(LPDWORD capturePos, LPDWORD readPos) = 0;
    // Gives the object back; returns the number of references left (0).
    virtual ULONG Release() = 0;

protected:
    virtual ~IDirectSoundCaptureBuffer() = default;
};

// Opens a capture device. device null: the default capture source; any
// other device is not known (DSERR_NODRIVER). outer must be null
// (DSERR_NOAGGREGATION). It does not wait for the sound server: a device
// is given whether or not a server answers, and its connection is made, and
// made again, in the background, so that a server that starts later, a
// capture source that appears later or a server that stops refusing the
// client is recorded from by itself. It fails (DSERR_NODRIVER) only when the
// sound library cannot start its event thread, printing nothing. On failure
// *capture is null. Defined by capture_open.cpp (zawirak_sound_open); a test
// may link a scripted one in its place.
HRESULT DirectSoundCaptureCreate(LPCGUID device, IDirectSoundCapture** capture, void* outer);
