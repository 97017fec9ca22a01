// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/drawing/dc.h"
#include "platform/window/wnd.h"

// Each call allocates a new context bound to hWnd; ReleaseDC, given that same window, deletes it.
HDC GetDC(HWND hWnd)
{
    RasterSurface* surface = hWnd ? hWnd->Surface() : nullptr;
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
