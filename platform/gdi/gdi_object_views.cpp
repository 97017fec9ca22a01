#include "platform/gdi/gdi_object_views.h"

#include "platform/gdi/brush.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_object_record.h"
#include "platform/gdi/pen.h"

namespace {

template <class Wrapper>
Wrapper* ObjectOf(HGDIOBJ hObject, GdiObjectRecord::Kind kind)
{
    GdiObjectRecord* record = platform::gdi::ObjectRecord(hObject);
    if (!record || record->kind != kind)
        return nullptr;
    if (auto* holder = dynamic_cast<Wrapper*>(record->holder))
        return holder;
    if (!dynamic_cast<Wrapper*>(record->view.get()))
        record->view = std::make_unique<Wrapper>();
    // Set each time: a wrapper that was asked to delete the handle has let go
    // of it even when the deletion was refused.
    record->view->m_hObject = hObject;
    return static_cast<Wrapper*>(record->view.get());
}

} // namespace

namespace platform::gdi {

CPen* PenObject(HGDIOBJ hObject)
{
    return ObjectOf<CPen>(hObject, GdiObjectRecord::Kind::Pen);
}

CBrush* BrushObject(HGDIOBJ hObject)
{
    return ObjectOf<CBrush>(hObject, GdiObjectRecord::Kind::Brush);
}

CFont* FontObject(HGDIOBJ hObject)
{
    return ObjectOf<CFont>(hObject, GdiObjectRecord::Kind::Font);
}

} // namespace platform::gdi
