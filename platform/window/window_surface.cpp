// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/window_surface.h"

#include "platform/backend.h"
#include "platform/window/window_record.h"

RasterSurface* platform::SurfaceOfWindow(HWND hWnd)
{
    return IsOpen(hWnd) ? hWnd->surface.get() : nullptr;
}

void platform::ValidateWindowRegion(HWND hWnd)
{
    if (IsOpen(hWnd)) {
        hWnd->paintPending = false;
        hWnd->erasePending = false;
    }
}

bool platform::TakeEraseRequest(HWND hWnd)
{
    if (!IsOpen(hWnd) || !hWnd->erasePending)
        return false;
    hWnd->erasePending = false;
    return true;
}

void platform::FillWindowBackground(HWND hWnd)
{
    if (RasterSurface* surface = SurfaceOfWindow(hWnd)) {
        raster::Fill(*surface, hWnd->background);
        raster::Present(*surface);
    }
}
