// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether a capture buffer description asks for what the service can
// deliver: linear PCM, mono, 11025 samples per second, unsigned 8-bit, in a
// ring of 1 to kMaxCaptureRingBytes bytes, no flags and no capture effects.

#include "platform/sound/capture_desc.h"
#include "platform/win_types.h"

constexpr DWORD kCaptureSampleRate = 11025;
constexpr DWORD kMaxCaptureRingBytes = 1u << 20;

// S_OK, or E_INVALIDARG for a null description or format, a dwSize other
// than 28, flags, a reserved field that is not 0, a ring size of 0 or above
// the limit, capture effects, or any other format. cbSize is not looked at:
// PCM has no extra bytes.
HRESULT CheckCaptureBufferDesc(const DSCBUFFERDESC* desc);
