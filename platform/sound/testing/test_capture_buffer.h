// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The capture buffer that CTestCaptureSource hands out: its ring is made up
// from the source's signal and clock at each lock (see test_capture_source.h).

#include "platform/sound/dsound.h"
#include "platform/sound/capture_ring.h"
#include "platform/win_types.h"

#include <cstdint>

class CTestCaptureSource;

class CTestCaptureBuffer final : public IDirectSoundCaptureBuffer {
public:
    CTestCaptureBuffer(CTestCaptureSource& source, DWORD ringBytes);
    ~CTestCaptureBuffer() override = default;

    HRESULT Start(DWORD flags) override;
    HRESULT Lock(DWORD offset, DWORD bytes, LPVOID* p1, LPDWORD n1, LPVOID* p2, LPDWORD n2,
                 DWORD flags) override;
    HRESULT Unlock(LPVOID p1, DWORD n1, LPVOID p2, DWORD n2) override;
    HRESULT GetCurrentPosition(LPDWORD capturePos, LPDWORD readPos) override;
    ULONG Release() override;

private:
    // Fills `copy` with the ring after `captured` samples; returns the read
    // position.
    DWORD MakeRing(std::uint64_t captured, BYTE* copy) const;

    CTestCaptureSource& m_source;
    DWORD m_nRingBytes;
    CRingSnapshot m_snapshot;
    bool m_bStarted { false };
    bool m_bLooping { false };
    DWORD m_nReadPosition { 0 };
    bool m_bReleased { false };
};
