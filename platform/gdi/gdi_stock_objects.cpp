#include <array>
#include <cstring>

#include "platform/gdi/gdi_object_record.h"

// The permanent pens, brushes and the system font. They are never deleted.

namespace {

constexpr int kStockCount = SYSTEM_FONT + 1;

std::unique_ptr<GdiObjectRecord> Pen(COLORREF colour, int style)
{
    auto record = std::make_unique<GdiObjectRecord>(GdiObjectRecord::Kind::Pen);
    record->colour = colour;
    record->penStyle = style;
    record->penWidth = 1;
    return record;
}

std::unique_ptr<GdiObjectRecord> Brush(COLORREF colour, bool hollow)
{
    auto record = std::make_unique<GdiObjectRecord>(GdiObjectRecord::Kind::Brush);
    record->colour = colour;
    record->hollowBrush = hollow;
    return record;
}

// A bold sans-serif face with a 16-pixel cell, like the classic system font.
std::unique_ptr<GdiObjectRecord> SystemFont()
{
    auto record = std::make_unique<GdiObjectRecord>(GdiObjectRecord::Kind::Font);
    record->font.lfHeight = 16;
    record->font.lfWeight = FW_BOLD;
    record->font.lfCharSet = ANSI_CHARSET;
    std::strcpy(record->font.lfFaceName, "System");
    return record;
}

using StockTable = std::array<GdiObjectRecord*, kStockCount>;

// Made once and kept for the whole process.
const StockTable& Stock()
{
    static const StockTable* table = [] {
        auto* made = new StockTable {};
        (*made)[WHITE_BRUSH] = Brush(RGB(255, 255, 255), false).release();
        (*made)[BLACK_BRUSH] = Brush(RGB(0, 0, 0), false).release();
        (*made)[NULL_BRUSH] = Brush(RGB(0, 0, 0), true).release();
        (*made)[WHITE_PEN] = Pen(RGB(255, 255, 255), PS_SOLID).release();
        (*made)[BLACK_PEN] = Pen(RGB(0, 0, 0), PS_SOLID).release();
        (*made)[NULL_PEN] = Pen(RGB(0, 0, 0), PS_NULL).release();
        (*made)[SYSTEM_FONT] = SystemFont().release();
        for (GdiObjectRecord* record : *made)
            if (record)
                record->stock = true;
        return made;
    }();
    return *table;
}

} // namespace

namespace platform::gdi {

HGDIOBJ StockObject(int index)
{
    if (index < 0 || index >= kStockCount)
        return nullptr;
    return Stock()[index];
}

bool IsStockObject(HGDIOBJ hObject)
{
    if (!hObject)
        return false;
    for (GdiObjectRecord* record : Stock())
        if (record == hObject)
            return true;
    return false;
}

} // namespace platform::gdi
