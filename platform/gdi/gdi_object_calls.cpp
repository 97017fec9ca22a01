// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/gdi_object_calls.h"

#include <algorithm>

#include "platform/gdi/dc_record.h"
#include "platform/gdi/gdi_object_record.h"
#include "platform/gdi/gdi_object_ledger.h"

using platform::gdi::ledger::MayCreate;
using platform::gdi::ledger::ObjectKind;

namespace {

// Reports the creation to the ledger and hands the record back as its own handle.
HGDIOBJ Created(GdiObjectRecord* record)
{
    platform::gdi::ledger::Created();
    return record;
}

} // namespace

HPEN CreatePen(int style, int width, COLORREF colour)
{
    if (!MayCreate(ObjectKind::Pen))
        return nullptr;
    // A width of 0 or less becomes 1; the style is stored as given.
    return Created(new GdiObjectRecord { .kind = GdiObjectRecord::Kind::Pen, .colour = colour, .penStyle = style,
                                         .penWidth = std::max(width, 1) });
}

HBRUSH CreateSolidBrush(COLORREF colour)
{
    if (!MayCreate(ObjectKind::Brush))
        return nullptr;
    return Created(new GdiObjectRecord { .kind = GdiObjectRecord::Kind::Brush, .colour = colour });
}

HFONT CreateFontIndirect(const LOGFONT* logFont)
{
    if (!logFont || !MayCreate(ObjectKind::Font))
        return nullptr;
    auto* record = new GdiObjectRecord { .kind = GdiObjectRecord::Kind::Font, .font = *logFont };
    // Terminates the face name even when the caller filled all LF_FACESIZE bytes.
    record->font.lfFaceName[LF_FACESIZE - 1] = '\0';
    return Created(record);
}

HGDIOBJ GetStockObject(int index)
{
    return platform::gdi::StockObject(index);
}

HGDIOBJ SelectObject(HDC hDC, HGDIOBJ hObject)
{
    if (!hDC || !hObject)
        return nullptr;
    // Both handles are dereferenced here, so they must be live; only null is checked.
    return platform::gdi::MakeCurrent(*hDC, *hObject);
}

BOOL DeleteObject(HGDIOBJ hObject)
{
    if (!hObject)
        return FALSE;
    // Stock objects report success but are neither freed nor counted.
    if (hObject->stock)
        return TRUE;
    // A selected object is kept and the refusal is counted; it must be deselected before it can be
    // deleted.
    if (hObject->selections > 0) {
        platform::gdi::ledger::DeleteRefused();
        return FALSE;
    }
    delete hObject;
    platform::gdi::ledger::Deleted();
    return TRUE;
}
