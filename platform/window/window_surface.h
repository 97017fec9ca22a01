// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/win_types.h"

class RasterSurface;
struct DialogTemplate;

// What the drawing services need from a window: its persistent client-area
// surface and its paint bookkeeping.
namespace platform {

// The window's client-area surface; null for a handle that is not a live window.
RasterSurface* SurfaceOfWindow(HWND hWnd);

// Marks the window's update region valid (no paint message is pending).
void ValidateWindowRegion(HWND hWnd);


// True, once, when the background must be erased before painting.
bool TakeEraseRequest(HWND hWnd);

} // namespace platform
