/*
 * Owns every open device context in a map keyed by its handle, so a handle can be checked for
 * being live and closed once. Opening builds a record with the stock pen, brush and font selected,
 * stores it and tells the current watcher. Closing takes the record out of the map, tells the
 * watcher whether a non-stock object is still current and presents the surface. The record is then
 * destroyed, which drops its selections and detaches any CDC that points at it. MakeCurrent swaps
 * an object into its slot and keeps the selection counts in step.
 */
#include <unordered_map>

#include "platform/gdi/dc.h"
#include "platform/gdi/dc_record.h"
#include "platform/gdi/gdi_object_record.h"
#include "platform/gdi/gdi_watcher.h"
#include "platform/qt/gdi_raster.h"

namespace {

std::unordered_map<HDC, std::unique_ptr<DeviceContextRecord>>& LiveContexts()
{
    // The map owns the records; a handle is valid exactly while its entry exists.
    static std::unordered_map<HDC, std::unique_ptr<DeviceContextRecord>> live;
    return live;
}

bool HoldsOwnObject(const DeviceContextRecord& context)
{
    for (HGDIOBJ current : { context.pen, context.brush, context.font })
        if (current && !platform::gdi::IsStockObject(current))
            return true;
    return false;
}

void Select(HGDIOBJ& slot, HGDIOBJ object)
{
    // Decrements the old object's count, increments the new one's; either may be null.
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
}

DeviceContextRecord::~DeviceContextRecord()
{
    Select(pen, nullptr);
    Select(brush, nullptr);
    Select(font, nullptr);
    // Clears both CDCs that may hold this handle, so neither keeps pointing at the freed record.
    if (attached)
        attached->m_hDC = nullptr;
    if (madeForHandle)
        madeForHandle->m_hDC = nullptr;
}

namespace platform::gdi {

HDC OpenDeviceContext(DeviceContextRecord::Kind kind, HWND window, RasterSurface* surface)
{
    auto record = std::make_unique<DeviceContextRecord>(kind, window, surface);
    // The handle is the record's own address, so it needs no separate table to be turned back into
    // a record.
    HDC handle = record.get();
    LiveContexts().emplace(handle, std::move(record));
    if (Watcher* watcher = CurrentWatcher())
        watcher->ContextOpened();
    return handle;
}

DeviceContextRecord* ContextRecord(HDC hDC)
{
    if (!hDC)
        return nullptr;
    // Gives the record only for a live handle; a closed or unknown handle gives null.
    return LiveContexts().count(hDC) ? hDC : nullptr;
}

void CloseDeviceContext(HDC hDC)
{
    auto found = LiveContexts().find(hDC);
    // An unknown handle is ignored, so closing the same handle twice does nothing the second time.
    if (found == LiveContexts().end())
        return;
    // Erased before the watcher and the presenter run. The record is destroyed when `record` goes
    // out of scope, after Present.
    std::unique_ptr<DeviceContextRecord> record = std::move(found->second);
    LiveContexts().erase(found);
    if (Watcher* watcher = CurrentWatcher())
        watcher->ContextClosed(HoldsOwnObject(*record));
    if (record->surface)
        raster::Present(*record->surface);
}

HGDIOBJ MakeCurrent(DeviceContextRecord& context, GdiObjectRecord& object)
{
    // Each of the three kinds sets the slot. The replaced object is returned with its selection
    // count already lowered.
    HGDIOBJ* slot = nullptr;
    switch (object.kind) {
    case GdiObjectRecord::Kind::Pen: slot = &context.pen; break;
    case GdiObjectRecord::Kind::Brush: slot = &context.brush; break;
    case GdiObjectRecord::Kind::Font: slot = &context.font; break;
    }
    HGDIOBJ previous = *slot;
    Select(*slot, &object);
    return previous;
}

} // namespace platform::gdi
