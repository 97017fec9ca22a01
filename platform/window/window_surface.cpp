// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/window_surface.h"

#include "platform/qt/qt_window_host.h"
#include "platform/window/wnd.h"

RasterSurface* platform::SurfaceOfWindow(HWND hWnd)
{
    // Null both for a null handle and for a window whose host is gone, as after DestroyWindow.
    return hWnd != nullptr && hWnd->Host() != nullptr ? &hWnd->Host()->Surface() : nullptr;
}

void platform::ValidateWindowRegion(HWND hWnd)
{
    if (hWnd != nullptr)
        hWnd->ValidateUpdateRegion();
}

bool platform::TakeEraseRequest(HWND hWnd)
{
    // A null handle answers false and touches no window.
    return hWnd != nullptr && hWnd->TakeEraseRequest();
}
