// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/paint_dc.h"

#include "platform/base/exception.h"
#include "platform/drawing/dc.h"
#include "platform/window/wnd.h"

namespace {

HWND HandleOf(CWnd* pWnd)
{
    return pWnd ? pWnd->m_hWnd : nullptr;
}

// A null window and a window without a surface both raise CResourceException, so the CDC base is
// never built over a null surface.
RasterSurface* PaintedSurface(HWND hWnd)
{
    RasterSurface* surface = hWnd ? hWnd->Surface() : nullptr;
    if (!surface)
        AfxThrowResourceException();
    return surface;
}

} // namespace

// The paint is marked done only after the base context has been built, so a thrown exception
// leaves the requested paint pending.
CPaintDC::CPaintDC(CWnd* pWnd) : CDC(PaintedSurface(HandleOf(pWnd)), HandleOf(pWnd))
{
    Window()->MarkPainted();
}

// The context is allocated for the caller, who gives it back with ReleaseDC; null when the window
// is null or has no surface.
HDC GetDC(HWND hWnd)
{
    RasterSurface* surface = hWnd ? hWnd->Surface() : nullptr;
    if (!surface)
        return nullptr;
    return new CDC(surface, hWnd);
}

// Deletes the context only when it was made for this same window and returns 1; otherwise returns
// 0 and leaves the context alone.
int ReleaseDC(HWND hWnd, HDC hDC)
{
    if (!hDC || hDC->Window() != hWnd)
        return 0;
    delete hDC;
    return 1;
}
