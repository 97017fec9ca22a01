// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

#include "platform/sound/capture_desc.h"
#include "platform/win_types.h"

class IDirectSoundCaptureBuffer;

class IDirectSoundCapture {
public:
    // The device is initialised when it is created, so this only answers
    // DSERR_ALREADYINITIALIZED.
    virtual HRESULT Initialize(LPCGUID device) = 0;
    // Makes a capture buffer after the description (see capture_desc.h).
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
