// SPDX-License-Identifier: GPL-3.0-or-later
#include <string_view>

#include "platform/base/utf8.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dc_record.h"
#include "platform/gdi/gdi_calls.h"
#include "platform/gdi/gdi_object_record.h"
#include "platform/backend.h"


BOOL MoveToEx(HDC hDC, int x, int y, POINT* previous)
{
    CDC* dc = CDC::FromHandle(hDC);
    if (!dc)
        return FALSE;
    const CPoint before = dc->MoveTo(x, y);
    if (previous)
        *previous = before;
    return TRUE;
}

BOOL LineTo(HDC hDC, int x, int y)
{
    CDC* dc = CDC::FromHandle(hDC);
    return dc ? dc->LineTo(x, y) : FALSE;
}

BOOL RoundRect(HDC hDC, int left, int top, int right, int bottom, int width, int height)
{
    DeviceContextRecord* context = hDC;
    if (!context)
        return FALSE;
    if (context->surface)
        platform::raster::RoundRect(*context->surface, *context->pen, *context->brush, RECT { left, top, right, bottom },
                                    width, height);
    return TRUE;
}

int FillRect(HDC hDC, const RECT* rect, HBRUSH hBrush)
{
    DeviceContextRecord* context = hDC;
    GdiObjectRecord* brush = hBrush;
    if (!context || !rect || !brush || brush->kind != GdiObjectRecord::Kind::Brush)
        return 0;
    if (context->surface)
        platform::raster::FillRect(*context->surface, *rect, *brush);
    return 1;
}

BOOL TextOut(HDC hDC, int x, int y, LPCTSTR text, int count)
{
    DeviceContextRecord* context = hDC;
    if (!context || !text)
        return FALSE;
    std::string_view shown(text);
    if (count >= 0)
        shown = platform::utf8::FirstCharacters(shown, static_cast<std::size_t>(count));
    if (context->surface)
        platform::raster::Text(*context->surface, *context->font, POINT { x, y }, shown, context->textColour,
                               context->bkMode, context->bkColour);
    return TRUE;
}

BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon)
{
    if (!hDC || !hIcon)
        return FALSE;
    if (!hDC->surface)
        return TRUE;
    return platform::raster::Icon(*hDC->surface, x, y, hIcon, GetSystemMetrics(SM_CXICON)) ? TRUE : FALSE;
}
