// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/backend.h"

#include "platform/qt/raster_surface.h"
#include "platform/qt/qt_window_host.h"
#include "platform/window/window_record.h"

// The surface gets the template's client size; the presenter looks the window up on each call, so
// it does nothing while the window is not open or has no host.
void platform::AttachSurfaceAndHost(HWND hWnd, const DialogTemplate& dialog)
{
    int width = 0;
    int height = 0;
    DialogClientSize(dialog, width, height);
    hWnd->surface.reset(new RasterSurface(width, height, hWnd->background, ScreenSurfaceRatio()));
    hWnd->host = CreateWindowHost(hWnd, dialog, hWnd->ownerWindow);
    hWnd->surface->SetPresenter([hWnd] {
        if (IsOpen(hWnd) && hWnd->host)
            hWnd->host->Present();
    });
}
