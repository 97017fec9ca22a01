// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/gdi_stock_objects.h"

#include "platform/gdi/brush.h"
#include "platform/gdi/font.h"
#include "platform/gdi/pen.h"

namespace {

// Gives `object` its handle without asking the account: permanent objects
// are not counted.
template <class Object>
Object* Permanent(Object& object)
{
    object.m_hObject = &object;
    // m_bStock makes DeleteObject on the wrapper refuse, so the handle is never ended.
    object.m_bStock = true;
    return &object;
}

} // namespace

namespace platform::gdi {

CPen* StockPen()
{
    static CPen pen;
    // A function-local static is initialised once, even with concurrent first calls, so the object
    // is marked permanent exactly once.
    static CPen* const stock = Permanent(pen);
    return stock;
}

CBrush* StockBrush()
{
    static CBrush brush;
    // The colour is set before Permanent, so the brush is complete when it is first handed out.
    static CBrush* const stock = [] {
        brush.m_crColour = RGB(255, 255, 255);
        return Permanent(brush);
    }();
    return stock;
}

CFont* StockFont()
{
    static CFont font;
    static CFont* const stock = [] {
        // A positive height gives a 16-pixel cell rather than an em height.
        font.m_logFont = LOGFONT { .lfHeight = 16, .lfWidth = 0, .lfWeight = FW_BOLD, .lfItalic = 0,
                                   .lfUnderline = 0, .lfCharSet = ANSI_CHARSET, .lfFaceName = "System" };
        return Permanent(font);
    }();
    return stock;
}

} // namespace platform::gdi
