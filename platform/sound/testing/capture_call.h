// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One call that the program made on the test capture source, as recorded by
// CTestCaptureSource.

#include "platform/sound/dsound.h"
#include "platform/win_types.h"

enum class CaptureCallKind {
    CreateDevice,        // DirectSoundCaptureCreate reached the source
    Initialize,          // IDirectSoundCapture::Initialize
    CreateCaptureBuffer, // IDirectSoundCapture::CreateCaptureBuffer
    ReleaseDevice,       // IDirectSoundCapture::Release
    Start,               // IDirectSoundCaptureBuffer::Start
    Lock,                // IDirectSoundCaptureBuffer::Lock
    GetCurrentPosition,  // IDirectSoundCaptureBuffer::GetCurrentPosition
    Unlock,              // IDirectSoundCaptureBuffer::Unlock
    ReleaseBuffer,       // IDirectSoundCaptureBuffer::Release
};

// The fields that a kind does not use stay at their defaults.
struct CaptureCall {
    CaptureCallKind kind { CaptureCallKind::CreateDevice };
    HRESULT result { S_OK }; // what the call returned
    bool afterRelease { false }; // made on an object that was already released

    // CreateDevice, Initialize: a device GUID was passed (not null).
    bool deviceGiven { false };

    // CreateCaptureBuffer: an outer object was passed; copies of the
    // description and of its format as they were at the call.
    bool outerGiven { false };
    bool descGiven { false };
    DSCBUFFERDESC desc {};
    bool formatGiven { false };
    WAVEFORMATEX format {};

    // Start, Lock: the flags.
    DWORD flags { 0 };

    // Lock: the offset and byte count asked for, which out-arguments were
    // given, and what came back in *p1 and *n1 (and *p2, *n2 if given).
    // Unlock: bytes is n1, firstPointer p1, secondPointer p2, secondBytes n2,
    // and secondPointerGiven says whether p2 was not null.
    DWORD offset { 0 };
    DWORD bytes { 0 };
    bool firstPointerGiven { false };
    bool firstCountGiven { false };
    bool secondPointerGiven { false };
    bool secondCountGiven { false };
    LPVOID firstPointer { nullptr };
    DWORD lockedBytes { 0 };
    LPVOID secondPointer { nullptr };
    DWORD secondBytes { 0 };

    // GetCurrentPosition: which positions were asked for, and the read
    // position reported.
    bool capturePositionAsked { false };
    bool readPositionAsked { false };
    DWORD readPosition { 0 };
};
