// SPDX-License-Identifier: GPL-3.0-or-later
#include <array>

#include "platform/gdi/brush.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_object_record.h"
#include "platform/gdi/pen.h"

// The permanent pens, brushes and the system font, and their wrappers.
// DeleteObject leaves them alone.

namespace {

GdiObjectRecord Pen(COLORREF colour, int style)
{
    return GdiObjectRecord { .kind = GdiObjectRecord::Kind::Pen, .stock = true, .colour = colour, .penStyle = style };
}

GdiObjectRecord Brush(COLORREF colour, bool hollow)
{
    return GdiObjectRecord { .kind = GdiObjectRecord::Kind::Brush, .stock = true, .colour = colour,
                             .hollowBrush = hollow };
}

// A bold sans-serif face with a 16-pixel cell, like the classic system font.
GdiObjectRecord SystemFont()
{
    return GdiObjectRecord { .kind = GdiObjectRecord::Kind::Font, .stock = true,
                             .font = LOGFONT { .lfHeight = 16, .lfWidth = 0, .lfWeight = FW_BOLD, .lfItalic = 0,
                                               .lfUnderline = 0, .lfCharSet = ANSI_CHARSET,
                                               .lfFaceName = "System" } };
}

GdiObjectRecord s_whiteBrush = Brush(RGB(255, 255, 255), false);
GdiObjectRecord s_blackBrush = Brush(RGB(0, 0, 0), false);
GdiObjectRecord s_nullBrush = Brush(RGB(0, 0, 0), true);
GdiObjectRecord s_whitePen = Pen(RGB(255, 255, 255), PS_SOLID);
GdiObjectRecord s_blackPen = Pen(RGB(0, 0, 0), PS_SOLID);
GdiObjectRecord s_nullPen = Pen(RGB(0, 0, 0), PS_NULL);
GdiObjectRecord s_systemFont = SystemFont();

// A wrapper of a permanent object; it never lets go of it.
template <class Wrapper>
class StockWrapperOf final : public Wrapper {
public:
    explicit StockWrapperOf(GdiObjectRecord& record) { this->m_hObject = &record; }
};

StockWrapperOf<CBrush> s_whiteBrushWrapper { s_whiteBrush };
StockWrapperOf<CBrush> s_blackBrushWrapper { s_blackBrush };
StockWrapperOf<CBrush> s_nullBrushWrapper { s_nullBrush };
StockWrapperOf<CPen> s_whitePenWrapper { s_whitePen };
StockWrapperOf<CPen> s_blackPenWrapper { s_blackPen };
StockWrapperOf<CPen> s_nullPenWrapper { s_nullPen };
StockWrapperOf<CFont> s_systemFontWrapper { s_systemFont };

struct StockEntry {
    GdiObjectRecord* record;
    CGdiObject* wrapper;
};

StockEntry Entry(int index)
{
    switch (index) {
    case WHITE_BRUSH: return { &s_whiteBrush, &s_whiteBrushWrapper };
    case BLACK_BRUSH: return { &s_blackBrush, &s_blackBrushWrapper };
    case NULL_BRUSH: return { &s_nullBrush, &s_nullBrushWrapper };
    case WHITE_PEN: return { &s_whitePen, &s_whitePenWrapper };
    case BLACK_PEN: return { &s_blackPen, &s_blackPenWrapper };
    case NULL_PEN: return { &s_nullPen, &s_nullPenWrapper };
    case SYSTEM_FONT: return { &s_systemFont, &s_systemFontWrapper };
    default: return { nullptr, nullptr };
    }
}

} // namespace

namespace platform::gdi {

HGDIOBJ StockObject(int index)
{
    return Entry(index).record;
}

CGdiObject* StockWrapper(int index)
{
    return Entry(index).wrapper;
}

} // namespace platform::gdi
