#pragma once

#include <memory>

#include "platform/gdi/gdi_constants.h"
#include "platform/gdi/logfont.h"
#include "platform/win_types.h"

class CGdiObject;

// What the layer knows of one pen, brush or font. HGDIOBJ points at it.
struct GdiObjectRecord {
    enum class Kind { Pen, Brush, Font };

    explicit GdiObjectRecord(Kind objectKind);
    ~GdiObjectRecord();
    GdiObjectRecord(const GdiObjectRecord&) = delete;
    GdiObjectRecord& operator=(const GdiObjectRecord&) = delete;

    Kind kind;
    bool stock = false;

    // Pens and brushes.
    COLORREF colour = 0;
    int penStyle = PS_SOLID;
    int penWidth = 1;
    bool hollowBrush = false;
    // Fonts.
    LOGFONT font {};

    // Live device contexts in which this object is current.
    int selections = 0;
    // The C++ object that owns the handle, if any.
    CGdiObject* holder = nullptr;
    // A wrapper handed out when no holder of the right class exists; it
    // never deletes the handle.
    std::unique_ptr<CGdiObject> view;
};

namespace platform::gdi {

// Takes a new object into the set of live ones and gives its handle.
HGDIOBJ AddObject(std::unique_ptr<GdiObjectRecord> record);
// The record of a live handle; null otherwise.
GdiObjectRecord* ObjectRecord(HGDIOBJ hObject);
// Deletes the object unless it is stock or selected (then counted as a
// selection violation); the result of DeleteObject.
BOOL RemoveObject(HGDIOBJ hObject);


// The permanent objects (GetStockObject); null for an unknown index.
HGDIOBJ StockObject(int index);
bool IsStockObject(HGDIOBJ hObject);

} // namespace platform::gdi
