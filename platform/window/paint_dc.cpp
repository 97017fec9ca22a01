// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/paint_dc.h"

#include "platform/gdi/dc_record.h"
#include "platform/base/exception.h"
#include "platform/backend.h"
#include "platform/window/messages.h"
#include "platform/window/window_surface.h"
#include "platform/window/wnd.h"

HDC BeginPaint(HWND hWnd, PAINTSTRUCT* paint)
{
    RasterSurface* surface = platform::SurfaceOfWindow(hWnd);
    if (!surface || !paint)
        return nullptr;
    platform::ValidateWindowRegion(hWnd);
    HDC hDC = platform::gdi::OpenDeviceContext(DeviceContextRecord::Kind::Paint, hWnd, surface);
    paint->hdc = hDC;
    paint->fErase = FALSE;
    paint->rcPaint = platform::raster::SurfaceRect(*surface);
    if (platform::TakeEraseRequest(hWnd)) {
        const LRESULT erased = SendMessage(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC), 0);
        paint->fErase = erased ? FALSE : TRUE;
    }
    return hDC;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* paint)
{
    if (!paint)
        return FALSE;
    DeviceContextRecord* context = paint->hdc;
    if (!context || context->kind != DeviceContextRecord::Kind::Paint || context->window != hWnd)
        return FALSE;
    platform::gdi::CloseDeviceContext(paint->hdc);
    return TRUE;
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    if (!Attach(BeginPaint(m_hWnd, &m_ps)))
        AfxThrowResourceException();
}

CPaintDC::~CPaintDC()
{
    Detach();
    EndPaint(m_hWnd, &m_ps);
}
