// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where DirectSoundCaptureCreate gets its devices from. Tests replace the
// factory to hand the program a device of their own; by default devices come
// from the PulseAudio server.

#include "platform/sound/capture_interfaces.h"
#include "platform/win_types.h"

#include <functional>

// Makes a device for DirectSoundCaptureCreate, which has already checked its
// own arguments and set *capture to null. Returns S_OK with *capture set, or
// a failure code with *capture left null.
using CaptureDeviceFactory = std::function<HRESULT(LPCGUID device, IDirectSoundCapture** capture)>;

// Replaces the factory; an empty function restores the default.
void SetCaptureDeviceFactory(CaptureDeviceFactory factory);
void ResetCaptureDeviceFactory();

// The default factory: a device on the PulseAudio server named by the
// environment (PULSE_SERVER) or the client configuration.
HRESULT CreatePulseCaptureDevice(LPCGUID device, IDirectSoundCapture** capture);
