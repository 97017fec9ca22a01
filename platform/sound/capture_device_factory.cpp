// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/capture_device_factory.h"

#include "platform/sound/dsound.h"

#include <mutex>
#include <utility>

namespace {

// The replaced factory. Never destroyed, so that a test object that resets
// it from a static destructor finds it still there.
struct FactorySlot {
    std::mutex mutex;
    CaptureDeviceFactory factory;
};

FactorySlot& Slot()
{
    static FactorySlot* slot = new FactorySlot;
    return *slot;
}

CaptureDeviceFactory CurrentFactory()
{
    std::lock_guard lock(Slot().mutex);
    if (Slot().factory)
        return Slot().factory;
    return &CreatePulseCaptureDevice;
}

} // namespace

void SetCaptureDeviceFactory(CaptureDeviceFactory factory)
{
    std::lock_guard lock(Slot().mutex);
    Slot().factory = std::move(factory);
}

void ResetCaptureDeviceFactory()
{
    SetCaptureDeviceFactory(nullptr);
}

HRESULT DirectSoundCaptureCreate(LPCGUID device, IDirectSoundCapture** capture, void* outer)
{
    if (capture == nullptr)
        return E_INVALIDARG;
    *capture = nullptr;
    if (outer != nullptr)
        return DSERR_NOAGGREGATION;
    // The factory runs outside the lock: it may take seconds to find out
    // that there is no server.
    const HRESULT result = CurrentFactory()(device, capture);
    if (FAILED(result))
        *capture = nullptr;
    else if (*capture == nullptr)
        return E_FAIL;
    return result;
}
