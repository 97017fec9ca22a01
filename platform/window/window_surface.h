#pragma once

#include "platform/win_types.h"

class RasterSurface;

// What the drawing services need from a window: its persistent client-area
// surface and its paint bookkeeping.
namespace platform {

// The window's client-area surface; null for a handle that is not a live window.
RasterSurface* SurfaceOfWindow(HWND hWnd);

// The background colour the window's own background processing paints.
COLORREF WindowBackgroundColour(HWND hWnd);

// Marks the window's update region valid (no paint message is pending).
void ValidateWindowRegion(HWND hWnd);

// True, once, when the background must be erased before painting.
bool TakeEraseRequest(HWND hWnd);

} // namespace platform
