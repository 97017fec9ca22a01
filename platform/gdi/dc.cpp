// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/dc.h"

#include <utility>

#include "platform/gdi/brush.h"
#include "platform/gdi/dc_record.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_calls.h"
#include "platform/gdi/gdi_object_record.h"
#include "platform/gdi/pen.h"
#include "platform/backend.h"

// Only lets go of the handle; the context itself is not closed.
CDC::~CDC()
{
    Detach();
}

CDC* CDC::FromHandle(HDC hDC)
{
    // The CDC is embedded in the context record, so it lives exactly as long as the handle.
    return hDC ? &hDC->dc : nullptr;
}

BOOL CDC::Attach(HDC hDC)
{
    // Refuses when a handle is already attached or the handle is null.
    if (m_hDC || !hDC)
        return FALSE;
    m_hDC = hDC;
    return TRUE;
}

HDC CDC::Detach()
{
    return std::exchange(m_hDC, nullptr);
}

CGdiObject* CDC::Select(CGdiObject* object)
{
    if (!m_hDC || !object || !object->m_hObject)
        return nullptr;
    // The previous wrapper is read before the select replaces it. The new wrapper is stored only
    // after ::SelectObject succeeds, so a failed select leaves the old wrapper in place.
    CGdiObject* previous = platform::gdi::CurrentWrapper(*m_hDC, *object->m_hObject);
    if (!::SelectObject(m_hDC, object->m_hObject))
        return nullptr;
    platform::gdi::CurrentWrapper(*m_hDC, *object->m_hObject) = object;
    return previous;
}

CPen* CDC::SelectObject(CPen* pen)
{
    return static_cast<CPen*>(Select(pen));
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    return static_cast<CBrush*>(Select(brush));
}

CFont* CDC::SelectObject(CFont* font)
{
    return static_cast<CFont*>(Select(font));
}

CGdiObject* CDC::SelectStockObject(int index)
{
    return Select(platform::gdi::StockWrapper(index));
}

CGdiObject* CDC::Current(UINT kind) const
{
    // Null when there is no context or the kind is not a pen, brush or font.
    HGDIOBJ current = ::GetCurrentObject(m_hDC, kind);
    return current ? platform::gdi::CurrentWrapper(*m_hDC, *current) : nullptr;
}

CPen* CDC::GetCurrentPen() const
{
    return static_cast<CPen*>(Current(OBJ_PEN));
}

CBrush* CDC::GetCurrentBrush() const
{
    return static_cast<CBrush*>(Current(OBJ_BRUSH));
}

CFont* CDC::GetCurrentFont() const
{
    return static_cast<CFont*>(Current(OBJ_FONT));
}

CPoint CDC::MoveTo(int x, int y)
{
    // Writes the record's position directly; a null context returns (0, 0).
    if (!m_hDC)
        return CPoint(0, 0);
    const POINT previous = m_hDC->position;
    m_hDC->position = POINT { x, y };
    return CPoint(previous);
}

CPoint CDC::GetCurrentPosition() const
{
    // Stays (0, 0) when GetCurrentPositionEx fails for a null context.
    POINT position { 0, 0 };
    ::GetCurrentPositionEx(m_hDC, &position);
    return CPoint(position);
}

BOOL CDC::LineTo(int x, int y)
{
    if (!m_hDC)
        return FALSE;
    const POINT to { x, y };
    // Pixels are drawn only when the context has a surface, but the position moves regardless, so
    // the next LineTo starts here.
    if (m_hDC->surface)
        platform::raster::Line(*m_hDC->surface, *m_hDC->pen, m_hDC->position, to);
    m_hDC->position = to;
    return TRUE;
}

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int width, int height)
{
    // These members pass the handle straight to the free functions of the same name.
    return ::RoundRect(m_hDC, left, top, right, bottom, width, height);
}

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count)
{
    return ::TextOut(m_hDC, x, y, text, count);
}

COLORREF CDC::SetTextColor(COLORREF colour)
{
    return ::SetTextColor(m_hDC, colour);
}

COLORREF CDC::SetBkColor(COLORREF colour)
{
    return ::SetBkColor(m_hDC, colour);
}

int CDC::SetBkMode(int mode)
{
    return ::SetBkMode(m_hDC, mode);
}

COLORREF CDC::GetTextColor() const
{
    return ::GetTextColor(m_hDC);
}

COLORREF CDC::GetBkColor() const
{
    return ::GetBkColor(m_hDC);
}

int CDC::GetBkMode() const
{
    return ::GetBkMode(m_hDC);
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon)
{
    return ::DrawIcon(m_hDC, x, y, hIcon);
}
