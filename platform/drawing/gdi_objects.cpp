// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/drawing/gdi_objects.h"

#include <algorithm>
#include <cstring>

#include "platform/base/exception.h"
#include "platform/drawing/raster.h"

namespace {

// Gives `object` its handle without asking the account: permanent objects
// are not counted.
template <class Object>
Object* Permanent(Object& object)
{
    // Set directly, without MayCreate or Created, so the account never counts it; m_bStock makes
    // DeleteObject refuse it, so the destructor leaves it alone.
    object.m_hObject = &object;
    object.m_bStock = true;
    return &object;
}

} // namespace

CGdiObject::~CGdiObject()
{
    // For a stock or still-selected object this returns false and the handle stays.
    DeleteObject();
}

BOOL CGdiObject::Create(platform::gdi::ledger::ObjectKind kind)
{
    // A second creation of an object that already has a handle fails; a refused one leaves it
    // without a handle and the account unaware.
    if (m_hObject || !platform::gdi::ledger::MayCreate(kind))
        return FALSE;
    m_hObject = this;
    platform::gdi::ledger::Created();
    return TRUE;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject || m_bStock)
        return FALSE;
    // While any context has it current, the handle is kept and the account hears of the refusal.
    if (m_nSelections > 0) {
        platform::gdi::ledger::DeleteRefused();
        return FALSE;
    }
    m_hObject = nullptr;
    platform::gdi::ledger::Deleted();
    return TRUE;
}

CPen::CPen(int style, int width, COLORREF colour)
{
    if (!CreatePen(style, width, colour))
        AfxThrowResourceException();
}

BOOL CPen::CreatePen(int, int width, COLORREF colour)
{
    if (!Create(platform::gdi::ledger::ObjectKind::Pen))
        return FALSE;
    // The style is ignored; a width of 0 or less becomes 1.
    m_nWidth = std::max(width, 1);
    m_crColour = colour;
    return TRUE;
}

CBrush::CBrush(COLORREF colour)
{
    if (!CreateSolidBrush(colour))
        AfxThrowResourceException();
}

BOOL CBrush::CreateSolidBrush(COLORREF colour)
{
    if (!Create(platform::gdi::ledger::ObjectKind::Brush))
        return FALSE;
    m_crColour = colour;
    return TRUE;
}

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC*)
{
    if (!Create(platform::gdi::ledger::ObjectKind::Font))
        return FALSE;
    m_logFont = LOGFONT {};
    m_logFont.lfCharSet = DEFAULT_CHARSET;
    if (faceName)
        std::strncpy(m_logFont.lfFaceName, faceName, LF_FACESIZE - 1);
    // 12 pt (120) at 96 dpi: 96 * 120 / 720 = 16, so lfHeight is -16, an em height.
    m_logFont.lfHeight = -(platform::raster::ScreenLogicalDpiY() * pointSize / 720);
    return TRUE;
}

namespace platform::gdi {

CPen* StockPen()
{
    static CPen pen;
    static CPen* const stock = Permanent(pen);
    return stock;
}

CBrush* StockBrush()
{
    static CBrush brush;
    static CBrush* const stock = [] {
        // A default brush is black, so the colour is set before the handle.
        brush.m_crColour = RGB(255, 255, 255);
        return Permanent(brush);
    }();
    return stock;
}

CFont* StockFont()
{
    static CFont font;
    static CFont* const stock = [] {
        font.m_logFont = LOGFONT { .lfHeight = 16, .lfWidth = 0, .lfWeight = FW_BOLD, .lfItalic = 0,
                                   .lfUnderline = 0, .lfCharSet = ANSI_CHARSET, .lfFaceName = "System" };
        return Permanent(font);
    }();
    return stock;
}

} // namespace platform::gdi

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    default: return 0;
    }
}
