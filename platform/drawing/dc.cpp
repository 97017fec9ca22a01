// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/drawing/dc.h"

#include <string_view>
#include <utility>

#include "platform/base/cstring.h"
#include "platform/drawing/raster.h"

namespace {

// The background of OPAQUE text.
constexpr COLORREF kTextBackground = RGB(255, 255, 255);

// Puts `object` in `slot` and gives what was there; null for an object
// without a handle.
template <class Object>
Object* Select(Object*& slot, Object* object)
{
    // A null or handle-less object changes neither the slot nor any selection count.
    if (!object || !object->m_hObject)
        return nullptr;
    // The outgoing object loses one selection and the incoming gains one; selecting the object
    // already in the slot leaves its count unchanged.
    --slot->m_nSelections;
    ++object->m_nSelections;
    return std::exchange(slot, object);
}

} // namespace

// Starts with the stock pen, brush and font, each counted as selected, so that the destructor's
// three decrements balance.
CDC::CDC(RasterSurface* surface, HWND window)
    : m_hDC(this), m_surface(surface), m_window(window), m_pen(platform::gdi::StockPen()),
      m_brush(platform::gdi::StockBrush()), m_font(platform::gdi::StockFont())
{
    ++m_pen->m_nSelections;
    ++m_brush->m_nSelections;
    ++m_font->m_nSelections;
    platform::gdi::ledger::ContextOpened();
}

CDC::~CDC()
{
    --m_pen->m_nSelections;
    --m_brush->m_nSelections;
    --m_font->m_nSelections;
    // The ledger is told whether any non-stock object was still selected when the context closed.
    platform::gdi::ledger::ContextClosed(!m_pen->m_bStock || !m_brush->m_bStock || !m_font->m_bStock);
    m_surface->TellPresenter();
}

CPen* CDC::SelectObject(CPen* pen)
{
    return Select(m_pen, pen);
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    return Select(m_brush, brush);
}

CFont* CDC::SelectObject(CFont* font)
{
    return Select(m_font, font);
}

CPoint CDC::MoveTo(int x, int y)
{
    // Moves without drawing and returns the previous position.
    return CPoint(std::exchange(m_position, POINT { x, y }));
}

BOOL CDC::LineTo(int x, int y)
{
    const POINT to { x, y };
    platform::raster::Line(*m_surface, *m_pen, m_position, to);
    // Moving to the end point lets consecutive LineTo calls chain into one connected path.
    m_position = to;
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count)
{
    if (!text)
        return FALSE;
    std::string_view shown(text);
    // A negative count shows the whole zero-terminated text; otherwise count is in characters, not
    // bytes, and a count past the end shows all of it.
    if (count >= 0)
        shown = platform::utf8::FirstCharacters(shown, static_cast<std::size_t>(count));
    // The background colour is fixed at white and is used only in OPAQUE mode.
    platform::raster::Text(*m_surface, *m_font, POINT { x, y }, shown, m_textColour, m_bkMode, kTextBackground);
    return TRUE;
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon)
{
    if (!hIcon)
        return FALSE;
    // Drawn at the system icon width.
    return platform::raster::Icon(*m_surface, x, y, hIcon, GetSystemMetrics(SM_CXICON)) ? TRUE : FALSE;
}

COLORREF CDC::SetTextColor(COLORREF colour)
{
    return std::exchange(m_textColour, colour);
}

int CDC::SetBkMode(int mode)
{
    // An unknown mode returns 0 and keeps the current mode.
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return std::exchange(m_bkMode, mode);
}

BOOL RoundRect(HDC hDC, int left, int top, int right, int bottom, int width, int height)
{
    if (!hDC)
        return FALSE;
    // Draws with whatever pen and brush are selected into the context at the time of the call.
    platform::raster::RoundRect(*hDC->Surface(), hDC->Pen(), hDC->Brush(), RECT { left, top, right, bottom }, width,
                                height);
    return TRUE;
}

int FillRect(HDC hDC, const RECT* rect, HBRUSH hBrush)
{
    // The handle must point to a CBrush; any other object, or a null one, makes the call return 0
    // and draw nothing.
    const auto* brush = dynamic_cast<const CBrush*>(hBrush);
    if (!hDC || !rect || !brush)
        return 0;
    platform::raster::FillRect(*hDC->Surface(), *rect, *brush);
    return 1;
}
