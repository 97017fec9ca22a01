// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sound-capture service: capture devices, looping capture buffers, and
// the call that opens a device.

#include "platform/sound/capture_desc.h"
#include "platform/sound/capture_interfaces.h"
#include "platform/sound/dsound_results.h"
#include "platform/sound/wave_format.h"
#include "platform/win_types.h"

// Opens a capture device. device null: the default capture source; any
// other device is not known (DSERR_NODRIVER). outer must be null
// (DSERR_NOAGGREGATION). With no sound server, or a server without a capture
// source, it fails with DSERR_NODRIVER, printing nothing. It waits at most
// about 150 ms for the server: one that has not answered by then (hung or
// very slow) gives a device all the same, whose connection goes on trying
// in the background. On failure *capture is null. Defined by capture_open.cpp
// (zawirak_sound_open); a test may link a scripted one in its place.
HRESULT DirectSoundCaptureCreate(LPCGUID device, IDirectSoundCapture** capture, void* outer);
