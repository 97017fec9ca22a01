// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A capture device on PulseAudio: a connection to the server whose default
// source its buffers record from.

#include "platform/sound/capture_interfaces.h"
#include "platform/win_types.h"

#include <memory>

class CPulseConnection;

class CPulseCaptureDevice final : public IDirectSoundCapture {
public:
    explicit CPulseCaptureDevice(std::shared_ptr<CPulseConnection> connection);

    HRESULT Initialize(LPCGUID device) override;
    HRESULT CreateCaptureBuffer(const DSCBUFFERDESC* desc, IDirectSoundCaptureBuffer** buffer,
                                void* outer) override;
    ULONG Release() override;

private:
    ~CPulseCaptureDevice() override;

    std::shared_ptr<CPulseConnection> m_pConnection;
};
