// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_calls.h"
#include "platform/window/window_surface.h"

HDC GetDC(HWND hWnd)
{
    RasterSurface* surface = platform::SurfaceOfWindow(hWnd);
    if (!surface)
        return nullptr;
    return new CDC(surface, hWnd);
}

int ReleaseDC(HWND hWnd, HDC hDC)
{
    if (!hDC || hDC->Window() != hWnd)
        return 0;
    delete hDC;
    return 1;
}
