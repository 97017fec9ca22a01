// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound/capture_desc_check.h"

namespace {

// Besides the format itself, the block size must be 1 and the byte rate 11025: 8-bit mono means
// one byte per sample.
bool IsDeliverableFormat(const WAVEFORMATEX& format)
{
    return format.wFormatTag == WAVE_FORMAT_PCM && format.nChannels == 1
        && format.nSamplesPerSec == kCaptureSampleRate && format.wBitsPerSample == 8
        && format.nBlockAlign == 1 && format.nAvgBytesPerSec == kCaptureSampleRate;
}

} // namespace

// Checks run in order and the first failure returns E_INVALIDARG; the format is read only after
// its pointer has been checked for null.
HRESULT CheckCaptureBufferDesc(const DSCBUFFERDESC* desc)
{
    if (desc == nullptr)
        return E_INVALIDARG;
    if (desc->dwSize != kCaptureDescSize)
        return E_INVALIDARG;
    if (desc->dwFlags != 0 || desc->dwReserved != 0)
        return E_INVALIDARG;
    if (desc->dwBufferBytes == 0 || desc->dwBufferBytes > kMaxCaptureRingBytes)
        return E_INVALIDARG;
    if (desc->dwFXCount != 0 || desc->lpDSCFXDesc != nullptr)
        return E_INVALIDARG;
    if (desc->lpwfxFormat == nullptr || !IsDeliverableFormat(*desc->lpwfxFormat))
        return E_INVALIDARG;
    return S_OK;
}
