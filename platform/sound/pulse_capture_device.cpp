// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/pulse_capture_device.h"

#include "platform/sound/dsound_results.h"
#include "platform/sound/pulse_capture_buffer.h"
#include "platform/sound/pulse_exit_guard.h"

#include <utility>

// Registers this device with the exit guard along with the connection, so the connection's event
// thread is stopped at process exit even if the device is never released.
CPulseCaptureDevice::CPulseCaptureDevice(std::shared_ptr<CPulseConnection> connection)
    : m_pConnection(std::move(connection))
{
    CPulseExitGuard::Keep(this, m_pConnection);
}

CPulseCaptureDevice::~CPulseCaptureDevice()
{
    CPulseExitGuard::Forget(this);
}

HRESULT CPulseCaptureDevice::Initialize(LPCGUID)
{
    // The device is ready from construction, so Initialize changes nothing and always refuses.
    return DSERR_ALREADYINITIALIZED;
}

HRESULT CPulseCaptureDevice::CreateCaptureBuffer(const DSCBUFFERDESC* desc, IDirectSoundCaptureBuffer** buffer,
                                                 void* outer)
{
    // `*buffer` is set to null before the later checks, so a caller that passed an out-pointer
    // finds null on every failure.
    if (buffer == nullptr)
        return E_INVALIDARG;
    *buffer = nullptr;
    if (outer != nullptr)
        return DSERR_NOAGGREGATION;
    // The ring is sized from `dwBufferBytes` only after the description has passed this check.
    if (!IsServedCaptureDesc(desc))
        return E_INVALIDARG;
    *buffer = new CPulseCaptureBuffer(m_pConnection, desc->dwBufferBytes);
    return S_OK;
}

ULONG CPulseCaptureDevice::Release()
{
    // There is no reference count: the first Release destroys the device. Buffers made from it
    // keep their own shared pointer to the connection.
    delete this;
    return 0;
}
