#include "platform/gdi/gdi_object_record.h"

#include <unordered_map>

#include "platform/gdi/gdi_object.h"

namespace {

struct Registry {
    std::unordered_map<GdiObjectRecord*, std::unique_ptr<GdiObjectRecord>> live;
    int violations = 0;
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
    if (record->selections > 0) {
        ++TheRegistry().violations;
        return FALSE;
    }
    TheRegistry().live.erase(record);
    return TRUE;
}

int LiveObjectCount()
{
    return static_cast<int>(TheRegistry().live.size());
}

int SelectionViolations()
{
    return TheRegistry().violations;
}

} // namespace platform::gdi
