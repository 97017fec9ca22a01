/*
 * Owns every non-stock pen, brush and font record in a map keyed by the record's own address,
 * which is also its handle. ObjectRecord checks a handle against that map. RemoveObject erases the
 * entry, which destroys the record and detaches any wrapper that still holds its handle.
 */
#include "platform/gdi/gdi_object_record.h"

#include <unordered_map>

#include "platform/gdi/gdi_object.h"
#include "platform/gdi/gdi_watcher.h"

namespace {

struct Registry {
    std::unordered_map<GdiObjectRecord*, std::unique_ptr<GdiObjectRecord>> live;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

GdiObjectRecord::GdiObjectRecord(Kind objectKind) : kind(objectKind) {}

GdiObjectRecord::~GdiObjectRecord()
{
    // Clears the owning wrapper's handle only if it still points here, and clears any view
    // wrapper's handle unconditionally.
    if (holder && holder->m_hObject == this)
        holder->m_hObject = nullptr;
    if (view)
        view->m_hObject = nullptr;
}

namespace platform::gdi {

HGDIOBJ AddObject(std::unique_ptr<GdiObjectRecord> record)
{
    GdiObjectRecord* handle = record.get();
    TheRegistry().live.emplace(handle, std::move(record));
    return handle;
}

GdiObjectRecord* ObjectRecord(HGDIOBJ hObject)
{
    if (!hObject)
        return nullptr;
    // Stock records are not in the map but still count as valid.
    if (IsStockObject(hObject))
        return hObject;
    auto& live = TheRegistry().live;
    return live.count(hObject) ? hObject : nullptr;
}

BOOL RemoveObject(HGDIOBJ hObject)
{
    GdiObjectRecord* record = ObjectRecord(hObject);
    if (!record)
        return FALSE;
    if (record->stock)
        return TRUE;
    Watcher* watcher = CurrentWatcher();
    if (record->selections > 0) {
        if (watcher)
            watcher->DeleteRefused();
        return FALSE;
    }
    TheRegistry().live.erase(record);
    if (watcher)
        watcher->Deleted();
    return TRUE;
}

} // namespace platform::gdi
