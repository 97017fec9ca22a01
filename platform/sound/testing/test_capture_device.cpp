// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/testing/test_capture_device.h"

#include "platform/sound/dsound.h"
#include "platform/sound/testing/test_capture_source.h"

CTestCaptureDevice::CTestCaptureDevice(CTestCaptureSource& source)
    : m_source(source)
{
}

// Returns whatever the source was told to answer (DSERR_ALREADYINITIALIZED unless changed),
// recording only whether a device GUID was given.
HRESULT CTestCaptureDevice::Initialize(LPCGUID device)
{
    CaptureCall call { .kind = CaptureCallKind::Initialize, .afterRelease = m_bReleased };
    call.deviceGiven = device != nullptr;
    call.result = m_source.m_hrInitialize;
    m_source.Record(call);
    return call.result;
}

HRESULT CTestCaptureDevice::CreateCaptureBuffer(const DSCBUFFERDESC* desc, IDirectSoundCaptureBuffer** buffer,
                                                void* outer)
{
    // The description and its format are copied into the record before any check, so a rejected
    // call still shows what was asked for.
    CaptureCall call { .kind = CaptureCallKind::CreateCaptureBuffer, .afterRelease = m_bReleased };
    call.outerGiven = outer != nullptr;
    call.descGiven = desc != nullptr;
    if (desc != nullptr) {
        call.desc = *desc;
        call.formatGiven = desc->lpwfxFormat != nullptr;
        if (call.formatGiven)
            call.format = *desc->lpwfxFormat;
    }

    // Checks run in this order: a null out-pointer wins over aggregation, which wins over an
    // injected failure. The description is judged last.
    if (buffer == nullptr)
        call.result = E_INVALIDARG;
    else if (outer != nullptr)
        call.result = DSERR_NOAGGREGATION;
    else if (FAILED(m_source.m_hrBufferCreation))
        call.result = m_source.m_hrBufferCreation;
    else
        call.result = IsServedCaptureDesc(desc) ? S_OK : E_INVALIDARG;

    // The out-pointer is nulled first, so every failure leaves it null. The ring size is read from
    // the description only after all checks have passed.
    if (buffer != nullptr) {
        *buffer = nullptr;
        if (SUCCEEDED(call.result))
            call.result = m_source.CreateBuffer(desc->dwBufferBytes, buffer);
    }
    m_source.Record(call);
    return call.result;
}

// Always returns 0 and frees nothing: the source keeps the device, and later calls are recorded
// with afterRelease set.
ULONG CTestCaptureDevice::Release()
{
    m_source.Record({ .kind = CaptureCallKind::ReleaseDevice, .afterRelease = m_bReleased });
    m_bReleased = true;
    return 0;
}
