// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Result codes of the sound-capture service. The general ones come from
// platform/win_types.h; those below are the capture service's own.

#include "platform/win_types.h"

// A call that is not allowed in the object's present state (a second lock,
// an unlock without a lock).
constexpr HRESULT DSERR_INVALIDCALL = static_cast<HRESULT>(0x88780032u);
// No sound server or no capture source to open.
constexpr HRESULT DSERR_NODRIVER = static_cast<HRESULT>(0x88780078u);
// Initialize on a device that its creation has already initialised.
constexpr HRESULT DSERR_ALREADYINITIALIZED = static_cast<HRESULT>(0x88780082u);
// An aggregating outer object was passed; the objects cannot be aggregated.
constexpr HRESULT DSERR_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
