// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The capture device that CTestCaptureSource hands out; it records its calls
// on the source and makes the source's buffers.

#include "platform/sound/dsound.h"
#include "platform/win_types.h"

class CTestCaptureSource;

class CTestCaptureDevice final : public IDirectSoundCapture {
public:
    explicit CTestCaptureDevice(CTestCaptureSource& source);
    ~CTestCaptureDevice() override = default;

    HRESULT Initialize(LPCGUID device) override;
    HRESULT CreateCaptureBuffer(const DSCBUFFERDESC* desc, IDirectSoundCaptureBuffer** buffer,
                                void* outer) override;
    ULONG Release() override;

private:
    CTestCaptureSource& m_source;
    bool m_bReleased { false };
};
