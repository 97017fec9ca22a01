// SPDX-License-Identifier: GPL-3.0-or-later
// DirectSoundCaptureCreate for test programs: the devices of the installed
// test capture source, in place of the PulseAudio server's.

#include "platform/sound/dsound.h"
#include "platform/sound/testing/test_capture_source.h"

HRESULT DirectSoundCaptureCreate(LPCGUID device, IDirectSoundCapture** capture, void* outer)
{
    if (capture == nullptr)
        return E_INVALIDARG;
    *capture = nullptr;
    if (outer != nullptr)
        return DSERR_NOAGGREGATION;
    CTestCaptureSource* source = CTestCaptureSource::Installed();
    if (source == nullptr)
        return DSERR_NODRIVER;
    return source->CreateDevice(device, capture);
}
