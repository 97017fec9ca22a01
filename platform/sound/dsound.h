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
// (DSERR_NOAGGREGATION). It does not wait for the sound server: a device
// is given whether or not a server answers, and its connection is made, and
// made again, in the background, so that a server that starts later, a
// capture source that appears later or a server that stops refusing the
// client is recorded from by itself. It fails (DSERR_NODRIVER) only when the
// sound library cannot start its event thread, printing nothing. On failure
// *capture is null. Defined by capture_open.cpp (zawirak_sound_open); a test
// may link a scripted one in its place.
HRESULT DirectSoundCaptureCreate(LPCGUID device, IDirectSoundCapture** capture, void* outer);
