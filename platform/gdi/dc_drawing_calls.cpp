// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/backend.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_calls.h"

BOOL RoundRect(HDC hDC, int left, int top, int right, int bottom, int width, int height)
{
    if (!hDC)
        return FALSE;
    // Draws with the context's own surface, pen and brush; a null handle gives FALSE.
    platform::raster::RoundRect(*hDC->Surface(), hDC->Pen(), hDC->Brush(), RECT { left, top, right, bottom }, width,
                                height);
    return TRUE;
}

int FillRect(HDC hDC, const RECT* rect, HBRUSH hBrush)
{
    // The handle must be a CBrush for the cast to succeed. Any other object, a null context or a
    // null rectangle gives 0.
    const auto* brush = dynamic_cast<const CBrush*>(hBrush);
    if (!hDC || !rect || !brush)
        return 0;
    platform::raster::FillRect(*hDC->Surface(), *rect, *brush);
    return 1;
}

int GetSystemMetrics(int index)
{
    // Returns 32 for large icons and 16 for small ones; anything else gives 0.
    switch (index) {
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    default: return 0;
    }
}
