// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/gdi/gdi_object.h"

// A brush. The constructor with a colour creates a solid brush and raises
// CResourceException when it cannot.
class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF colour);

    BOOL CreateSolidBrush(COLORREF colour);
};
