#include "platform/gdi/dc.h"

#include "platform/base/cstring.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/dc_record.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_calls.h"
#include "platform/gdi/gdi_object_views.h"
#include "platform/gdi/pen.h"

using platform::gdi::BrushObject;
using platform::gdi::FontObject;
using platform::gdi::PenObject;

CDC::~CDC()
{
    Detach();
}

CDC* CDC::FromHandle(HDC hDC)
{
    DeviceContextRecord* context = platform::gdi::ContextRecord(hDC);
    if (!context)
        return nullptr;
    if (context->attached)
        return context->attached;
    if (!context->madeForHandle) {
        context->madeForHandle = std::make_unique<CDC>();
        context->madeForHandle->m_hDC = hDC;
    }
    return context->madeForHandle.get();
}

BOOL CDC::Attach(HDC hDC)
{
    DeviceContextRecord* context = platform::gdi::ContextRecord(hDC);
    if (m_hDC || !context || context->attached)
        return FALSE;
    m_hDC = hDC;
    context->attached = this;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    m_hDC = nullptr;
    DeviceContextRecord* context = platform::gdi::ContextRecord(hDC);
    if (context && context->attached == this)
        context->attached = nullptr;
    return hDC;
}

CPen* CDC::SelectObject(CPen* pen)
{
    if (!pen)
        return nullptr;
    return PenObject(::SelectObject(m_hDC, pen->m_hObject));
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    if (!brush)
        return nullptr;
    return BrushObject(::SelectObject(m_hDC, brush->m_hObject));
}

CFont* CDC::SelectObject(CFont* font)
{
    if (!font)
        return nullptr;
    return FontObject(::SelectObject(m_hDC, font->m_hObject));
}

CGdiObject* CDC::SelectStockObject(int index)
{
    HGDIOBJ previous = ::SelectObject(m_hDC, ::GetStockObject(index));
    if (CPen* pen = PenObject(previous))
        return pen;
    if (CBrush* brush = BrushObject(previous))
        return brush;
    return FontObject(previous);
}

CPen* CDC::GetCurrentPen() const
{
    return PenObject(::GetCurrentObject(m_hDC, OBJ_PEN));
}

CBrush* CDC::GetCurrentBrush() const
{
    return BrushObject(::GetCurrentObject(m_hDC, OBJ_BRUSH));
}

CFont* CDC::GetCurrentFont() const
{
    return FontObject(::GetCurrentObject(m_hDC, OBJ_FONT));
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT previous { 0, 0 };
    ::MoveToEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

CPoint CDC::GetCurrentPosition() const
{
    POINT position { 0, 0 };
    ::GetCurrentPositionEx(m_hDC, &position);
    return CPoint(position);
}

BOOL CDC::LineTo(int x, int y)
{
    return ::LineTo(m_hDC, x, y);
}

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int width, int height)
{
    return ::RoundRect(m_hDC, left, top, right, bottom, width, height);
}

void CDC::FillRect(const RECT* rect, CBrush* brush)
{
    ::FillRect(m_hDC, rect, brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr);
}

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count)
{
    return ::TextOut(m_hDC, x, y, text, count);
}

BOOL CDC::TextOut(int x, int y, const CString& text)
{
    return ::TextOut(m_hDC, x, y, text, text.GetLength());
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

int CDC::GetDeviceCaps(int index) const
{
    return ::GetDeviceCaps(m_hDC, index);
}
