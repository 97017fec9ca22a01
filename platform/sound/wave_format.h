// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The description of a stream of sound samples, in the form the capture
// service is given it.

#include "platform/win_types.h"

constexpr WORD WAVE_FORMAT_PCM = 1;

struct WAVEFORMATEX {
    WORD wFormatTag;      // WAVE_FORMAT_PCM: linear PCM
    WORD nChannels;       // 1 = mono
    DWORD nSamplesPerSec; // sample frames per second
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;     // bytes per sample frame
    WORD wBitsPerSample;  // 8: unsigned bytes, silence is 128
    WORD cbSize;          // extra format bytes; ignored for PCM
};
using LPWAVEFORMATEX = WAVEFORMATEX*;
