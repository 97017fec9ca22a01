// SPDX-License-Identifier: GPL-3.0-or-later
// DirectSoundCaptureCreate on the PulseAudio server.

#include "platform/sound/dsound.h"
#include "platform/sound/pulse_capture.h"
#include "platform/sound/pulse_connection.h"

#include <memory>
#include <utility>

HRESULT DirectSoundCaptureCreate(LPCGUID device, IDirectSoundCapture** capture, void* outer)
{
    if (capture == nullptr)
        return E_INVALIDARG;
    *capture = nullptr;
    if (outer != nullptr)
        return DSERR_NOAGGREGATION;
    // Only the default source is known; PulseAudio names its sources, it
    // has no device identifiers to match.
    if (device != nullptr)
        return DSERR_NODRIVER;
    std::shared_ptr<CPulseConnection> connection;
    const HRESULT result = CPulseConnection::Open(connection);
    if (SUCCEEDED(result))
        *capture = new CPulseCaptureDevice(std::move(connection));
    return result;
}
