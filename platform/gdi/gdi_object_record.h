// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/gdi/gdi_constants.h"
#include "platform/gdi/logfont.h"
#include "platform/win_types.h"

// One pen, brush or font. HGDIOBJ points at it: CreatePen and its siblings
// make it, DeleteObject deletes it.
struct GdiObjectRecord {
    enum class Kind { Pen, Brush, Font };

    Kind kind;
    bool stock = false;

    // Pens and brushes.
    COLORREF colour = 0;
    int penStyle = PS_SOLID;
    int penWidth = 1;
    bool hollowBrush = false;
    // Fonts.
    LOGFONT font {};

    // Device contexts in which this object is current.
    int selections = 0;
};

class CGdiObject;

namespace platform::gdi {

// The permanent objects (GetStockObject); null for an unknown index.
HGDIOBJ StockObject(int index);
// The wrapper of a permanent object, as a context hands it out for the
// object it had before one was selected; it never deletes the object.
CGdiObject* StockWrapper(int index);

} // namespace platform::gdi
