/*
 * Gives each window its client-area surface and host, and answers surface, paint and erase
 * queries. Every query first checks IsOpen, so a window that is not open yields null or false, or
 * is left unchanged.
 */
#include "platform/window/window_surface.h"

#include "platform/qt/raster_surface.h"
#include "platform/window/window_host.h"
#include "platform/window/window_record.h"

void platform::AttachSurfaceAndHost(HWND hWnd, const DialogTemplate& dialog)
{
    int width = 0;
    int height = 0;
    DialogClientSize(dialog, width, height);
    // The surface takes its size from the template and its ratio from the screen.
    hWnd->surface = std::make_unique<RasterSurface>(width, height, hWnd->background, ScreenSurfaceRatio());
    hWnd->host = CreateWindowHost(hWnd, dialog, hWnd->ownerWindow);
    hWnd->surface->SetPresenter([hWnd] {
        if (IsOpen(hWnd) && hWnd->host)
            hWnd->host->Present();
    });
}

// Null for a window that is not open.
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
    // A pending erase is reported once: the flag is cleared as it is taken.
    if (!IsOpen(hWnd) || !hWnd->erasePending)
        return false;
    hWnd->erasePending = false;
    return true;
}

void platform::FillWindowBackground(HWND hWnd)
{
    // Fills with the window's own background colour, then presents so that the presenter can
    // schedule a screen update.
    if (RasterSurface* surface = SurfaceOfWindow(hWnd)) {
        surface->Fill(hWnd->background);
        surface->Present();
    }
}
