// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A capture device on PulseAudio: a connection to the server whose default
// source its buffers record from.

#include "platform/sound/capture_interfaces.h"
#include "platform/win_types.h"

#include <memory>

class CPulseSession;

class CPulseCaptureDevice final : public IDirectSoundCapture {
public:
    // Connects; S_OK with *capture set or a failure code (see
    // CPulseSession::Open).
    static HRESULT Create(IDirectSoundCapture** capture);

    HRESULT Initialize(LPCGUID device) override;
    HRESULT CreateCaptureBuffer(const DSCBUFFERDESC* desc, IDirectSoundCaptureBuffer** buffer,
                                void* outer) override;
    ULONG Release() override;

private:
    explicit CPulseCaptureDevice(std::shared_ptr<CPulseSession> session);
    ~CPulseCaptureDevice() override = default;

    std::shared_ptr<CPulseSession> m_pSession;
};
