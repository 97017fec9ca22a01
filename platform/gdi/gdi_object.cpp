#include "platform/gdi/gdi_object.h"

#include "platform/gdi/gdi_object_calls.h"
#include "platform/gdi/gdi_object_record.h"

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    GdiObjectRecord* record = platform::gdi::ObjectRecord(hObject);
    if (m_hObject || !record)
        return FALSE;
    m_hObject = hObject;
    record->holder = this;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    m_hObject = nullptr;
    GdiObjectRecord* record = platform::gdi::ObjectRecord(hObject);
    if (record && record->holder == this)
        record->holder = nullptr;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // Deleting may destroy this object when it is the wrapper kept with the
    // handle; nothing of it is touched afterwards.
    return ::DeleteObject(Detach());
}
