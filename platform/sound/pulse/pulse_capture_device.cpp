// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/pulse/pulse_capture_device.h"

#include "platform/sound/capture_desc_check.h"
#include "platform/sound/capture_device_factory.h"
#include "platform/sound/dsound_results.h"
#include "platform/sound/pulse/pulse_capture_buffer.h"
#include "platform/sound/pulse/pulse_exit_guard.h"
#include "platform/sound/pulse/pulse_session.h"

#include <utility>

// Sets *capture to null before any check, so a refused device identifier or a failed Create leaves
// the caller with null.
HRESULT CreatePulseCaptureDevice(LPCGUID device, IDirectSoundCapture** capture)
{
    *capture = nullptr;
    // Only the default source is known; PulseAudio names its sources, it
    // has no device identifiers to match.
    if (device != nullptr)
        return DSERR_NODRIVER;
    return CPulseCaptureDevice::Create(capture);
}

HRESULT CPulseCaptureDevice::Create(IDirectSoundCapture** capture)
{
    std::shared_ptr<CPulseSession> session;
    // Open also returns S_OK while the server has not answered yet, so a device can exist before
    // any connection is ready.
    const HRESULT result = CPulseSession::Open(session);
    if (FAILED(result))
        return result;
    auto* created = new CPulseCaptureDevice(session);
    // The exit guard keeps a second reference to the session under this device's address, so
    // StopAll can stop the event thread at process exit; Release forgets the same address.
    CPulseExitGuard::Keep(created, std::move(session));
    *capture = created;
    return S_OK;
}

CPulseCaptureDevice::CPulseCaptureDevice(std::shared_ptr<CPulseSession> session)
    : m_pSession(std::move(session))
{
}

HRESULT CPulseCaptureDevice::Initialize(LPCGUID)
{
    // Create has already connected, so there is nothing left to initialize.
    return DSERR_ALREADYINITIALIZED;
}

HRESULT CPulseCaptureDevice::CreateCaptureBuffer(const DSCBUFFERDESC* desc, IDirectSoundCaptureBuffer** buffer,
                                                 void* outer)
{
    if (buffer == nullptr)
        return E_INVALIDARG;
    *buffer = nullptr;
    if (outer != nullptr)
        return DSERR_NOAGGREGATION;
    const HRESULT check = CheckCaptureBufferDesc(desc);
    if (FAILED(check))
        return check;
    // Each buffer shares this device's session, which therefore stays alive for as long as any
    // buffer holds it.
    return CPulseCaptureBuffer::Create(m_pSession, desc->dwBufferBytes, buffer);
}

ULONG CPulseCaptureDevice::Release()
{
    // Forget runs before delete, so the guard never keeps the address of a freed device; the first
    // Release destroys the device.
    CPulseExitGuard::Forget(this);
    delete this;
    return 0;
}
