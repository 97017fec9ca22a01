// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/dc_record.h"

#include "platform/gdi/gdi_object_record.h"
#include "platform/gdi/gdi_object_ledger.h"
#include "platform/backend.h"

namespace {

bool HoldsOwnObject(const DeviceContextRecord& context)
{
    // True when any current pen, brush or font is not a stock object; CloseDeviceContext reports
    // this to the ledger.
    for (HGDIOBJ current : { context.pen, context.brush, context.font })
        if (current && !current->stock)
            return true;
    return false;
}

void Select(HGDIOBJ& slot, HGDIOBJ object)
{
    // Keeps each object's `selections` count equal to the slots that hold it. Either side may be
    // null.
    if (slot)
        --slot->selections;
    slot = object;
    if (slot)
        ++slot->selections;
}

} // namespace

DeviceContextRecord::DeviceContextRecord(Kind contextKind, HWND ownerWindow, RasterSurface* target)
    : kind(contextKind), window(ownerWindow), surface(target)
{
    Select(pen, platform::gdi::StockObject(BLACK_PEN));
    Select(brush, platform::gdi::StockObject(WHITE_BRUSH));
    Select(font, platform::gdi::StockObject(SYSTEM_FONT));
    // Wrappers start as the stock ones, so the first SelectObject of each kind hands those back.
    // Setting dc.m_hDC makes FromHandle's CDC attached from the start.
    penWrapper = platform::gdi::StockWrapper(BLACK_PEN);
    brushWrapper = platform::gdi::StockWrapper(WHITE_BRUSH);
    fontWrapper = platform::gdi::StockWrapper(SYSTEM_FONT);
    dc.m_hDC = this;
}

DeviceContextRecord::~DeviceContextRecord()
{
    // Empties the slots so no object still counts this context, and detaches its CDC.
    Select(pen, nullptr);
    Select(brush, nullptr);
    Select(font, nullptr);
    dc.m_hDC = nullptr;
}

namespace platform::gdi {

HDC OpenDeviceContext(DeviceContextRecord::Kind kind, HWND window, RasterSurface* surface)
{
    ledger::ContextOpened();
    return new DeviceContextRecord(kind, window, surface);
}

void CloseDeviceContext(HDC hDC)
{
    // The ledger is told before the destructor empties the slots, because HoldsOwnObject reads
    // them. The surface is presented before the record is freed.
    ledger::ContextClosed(HoldsOwnObject(*hDC));
    if (hDC->surface)
        raster::Present(*hDC->surface);
    delete hDC;
}

CGdiObject*& CurrentWrapper(DeviceContextRecord& context, const GdiObjectRecord& object)
{
    // Returned by reference so callers can both read the slot and assign to it.
    switch (object.kind) {
    case GdiObjectRecord::Kind::Pen: return context.penWrapper;
    case GdiObjectRecord::Kind::Brush: return context.brushWrapper;
    case GdiObjectRecord::Kind::Font: break;
    }
    return context.fontWrapper;
}

HGDIOBJ MakeCurrent(DeviceContextRecord& context, GdiObjectRecord& object)
{
    HGDIOBJ* slot = &context.font;
    switch (object.kind) {
    case GdiObjectRecord::Kind::Pen: slot = &context.pen; break;
    case GdiObjectRecord::Kind::Brush: slot = &context.brush; break;
    case GdiObjectRecord::Kind::Font: break;
    }
    HGDIOBJ previous = *slot;
    Select(*slot, &object);
    // Selecting by handle leaves no wrapper, so a later SelectObject returns null for this object.
    CurrentWrapper(context, object) = nullptr;
    return previous;
}

} // namespace platform::gdi
