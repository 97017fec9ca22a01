// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>

#include "dsp/analysis_constants.h"
#include "tuner/tuner_dlg.h"

namespace {

// The capture format: 8-bit unsigned mono PCM at 11025 samples per second.
WAVEFORMATEX s_CaptureFormat;

// What GetReadPosition answers when the buffer gives no position: no ring
// position is that large, so no frame is built from it.
constexpr DWORD kNoReadPosition = 0xFFFFFFFF;

} // namespace

void CTunerDlg::InitCapture()
{
    if (m_pCapture != nullptr)
        return;
    if (DirectSoundCaptureCreate(nullptr, &m_pCapture, nullptr) != 0) {
        m_pCapture = nullptr; // the next start of tuning tries again
        return;
    }
    m_pCapture->Initialize(nullptr);

    std::memset(&m_CaptureDesc, 0, sizeof m_CaptureDesc);
    m_CaptureDesc.dwSize = kCaptureDescSize;
    m_CaptureDesc.dwFlags = 0;
    m_CaptureDesc.dwBufferBytes = kFrameBlock;

    s_CaptureFormat.wFormatTag = WAVE_FORMAT_PCM;
    s_CaptureFormat.nChannels = 1;
    s_CaptureFormat.nSamplesPerSec = kSampleRate;
    s_CaptureFormat.nAvgBytesPerSec = kSampleRate;
    s_CaptureFormat.nBlockAlign = 1;
    s_CaptureFormat.wBitsPerSample = 8;
    s_CaptureFormat.cbSize = 0;
    m_CaptureDesc.lpwfxFormat = &s_CaptureFormat;

    const HRESULT hr = m_pCapture->CreateCaptureBuffer(&m_CaptureDesc, &m_pCaptureBuffer, nullptr);
    if (FAILED(hr)) {
        // Whatever the reason, the user learns that there will be no sound;
        // the device stays, so later starts do not try again.
        m_pCaptureBuffer = nullptr;
        MessageBox("Blad przy inicjalizacji DirectX");
        return;
    }
    if (m_pCaptureBuffer != nullptr)
        m_pCaptureBuffer->Start(DSCBSTART_LOOPING);
}

void CTunerDlg::LockCaptureRing(DWORD& count)
{
    LPVOID data = nullptr;
    m_pCaptureBuffer->Lock(0, count, &data, &count, nullptr, nullptr, 0);
    // A lock that failed hands out no region, and no frame is built.
    m_pCaptureData = static_cast<BYTE*>(data);
}

DWORD CTunerDlg::GetReadPosition()
{
    DWORD position = kNoReadPosition;
    if (FAILED(m_pCaptureBuffer->GetCurrentPosition(nullptr, &position)))
        position = kNoReadPosition;
    return position;
}

void CTunerDlg::UnlockCaptureRing(DWORD count)
{
    if (m_pCaptureData != nullptr)
        m_pCaptureBuffer->Unlock(m_pCaptureData, count, nullptr, 0);
    m_pCaptureData = nullptr;
}
