// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/dc_record.h"
#include "platform/gdi/gdi_calls.h"
#include "platform/backend.h"


COLORREF SetTextColor(HDC hDC, COLORREF colour)
{
    // A null context gives CLR_INVALID. Otherwise the colour is swapped and the old one returned.
    DeviceContextRecord* context = hDC;
    if (!context)
        return CLR_INVALID;
    const COLORREF previous = context->textColour;
    context->textColour = colour;
    return previous;
}

COLORREF SetBkColor(HDC hDC, COLORREF colour)
{
    DeviceContextRecord* context = hDC;
    if (!context)
        return CLR_INVALID;
    const COLORREF previous = context->bkColour;
    context->bkColour = colour;
    return previous;
}

int SetBkMode(HDC hDC, int mode)
{
    DeviceContextRecord* context = hDC;
    // Only TRANSPARENT and OPAQUE are accepted; any other mode gives 0 and leaves the mode
    // unchanged.
    if (!context || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    const int previous = context->bkMode;
    context->bkMode = mode;
    return previous;
}

COLORREF GetTextColor(HDC hDC)
{
    DeviceContextRecord* context = hDC;
    return context ? context->textColour : CLR_INVALID;
}

COLORREF GetBkColor(HDC hDC)
{
    DeviceContextRecord* context = hDC;
    return context ? context->bkColour : CLR_INVALID;
}

int GetBkMode(HDC hDC)
{
    DeviceContextRecord* context = hDC;
    return context ? context->bkMode : 0;
}

BOOL GetCurrentPositionEx(HDC hDC, POINT* position)
{
    DeviceContextRecord* context = hDC;
    // On failure *position is left untouched.
    if (!context || !position)
        return FALSE;
    *position = context->position;
    return TRUE;
}

HGDIOBJ GetCurrentObject(HDC hDC, UINT kind)
{
    DeviceContextRecord* context = hDC;
    if (!context)
        return nullptr;
    // The stored handle is returned as is; an unknown kind gives null.
    switch (kind) {
    case OBJ_PEN: return context->pen;
    case OBJ_BRUSH: return context->brush;
    case OBJ_FONT: return context->font;
    default: return nullptr;
    }
}

int GetDeviceCaps(HDC hDC, int index)
{
    // Any non-null context reports the screen's resolution, whatever surface it draws on; only the
    // two LOGPIXELS indexes are answered.
    if (!hDC)
        return 0;
    switch (index) {
    case LOGPIXELSX: return platform::raster::ScreenLogicalDpiX();
    case LOGPIXELSY: return platform::raster::ScreenLogicalDpiY();
    default: return 0;
    }
}

int GetSystemMetrics(int index)
{
    // Fixed sizes, 32 for large icons and 16 for small ones, the two sizes IconImage knows; other
    // indexes give 0.
    switch (index) {
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    default: return 0;
    }
}
