// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/dc_record.h"
#include "platform/gdi/gdi_calls.h"
#include "platform/window/window_surface.h"

HDC GetDC(HWND hWnd)
{
    RasterSurface* surface = platform::SurfaceOfWindow(hWnd);
    if (!surface)
        return nullptr;
    return platform::gdi::OpenDeviceContext(DeviceContextRecord::Kind::Window, hWnd, surface);
}

int ReleaseDC(HWND hWnd, HDC hDC)
{
    DeviceContextRecord* context = hDC;
    if (!context || context->kind != DeviceContextRecord::Kind::Window || context->window != hWnd)
        return 0;
    platform::gdi::CloseDeviceContext(hDC);
    return 1;
}
