#include "platform/gdi/gdi_object_calls.h"

#include <algorithm>

#include "platform/gdi/dc_record.h"
#include "platform/gdi/gdi_watcher.h"
#include "platform/gdi/gdi_object_record.h"

using platform::gdi::ObjectKind;

namespace {

bool MayCreate(ObjectKind kind)
{
    platform::gdi::Watcher* watcher = platform::gdi::CurrentWatcher();
    return !watcher || watcher->MayCreate(kind);
}

HGDIOBJ AddObject(std::unique_ptr<GdiObjectRecord> record)
{
    if (platform::gdi::Watcher* watcher = platform::gdi::CurrentWatcher())
        watcher->Created();
    return platform::gdi::AddObject(std::move(record));
}

} // namespace

HPEN CreatePen(int style, int width, COLORREF colour)
{
    if (!MayCreate(ObjectKind::Pen))
        return nullptr;
    auto record = std::make_unique<GdiObjectRecord>(GdiObjectRecord::Kind::Pen);
    record->penStyle = style;
    record->penWidth = std::max(width, 1);
    record->colour = colour;
    return AddObject(std::move(record));
}

HBRUSH CreateSolidBrush(COLORREF colour)
{
    if (!MayCreate(ObjectKind::Brush))
        return nullptr;
    auto record = std::make_unique<GdiObjectRecord>(GdiObjectRecord::Kind::Brush);
    record->colour = colour;
    return AddObject(std::move(record));
}

HFONT CreateFontIndirect(const LOGFONT* logFont)
{
    if (!logFont || !MayCreate(ObjectKind::Font))
        return nullptr;
    auto record = std::make_unique<GdiObjectRecord>(GdiObjectRecord::Kind::Font);
    record->font = *logFont;
    record->font.lfFaceName[LF_FACESIZE - 1] = '\0';
    return AddObject(std::move(record));
}

HGDIOBJ GetStockObject(int index)
{
    return platform::gdi::StockObject(index);
}

HGDIOBJ SelectObject(HDC hDC, HGDIOBJ hObject)
{
    DeviceContextRecord* context = platform::gdi::ContextRecord(hDC);
    GdiObjectRecord* object = platform::gdi::ObjectRecord(hObject);
    if (!context || !object)
        return nullptr;
    return platform::gdi::MakeCurrent(*context, *object);
}

BOOL DeleteObject(HGDIOBJ hObject)
{
    return platform::gdi::RemoveObject(hObject);
}
