// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/gdi/gdi_object.h"

// A solid brush. The constructor with a colour creates it and raises
// CResourceException when it cannot.
class CBrush : public CGdiObject {
public:
    COLORREF m_crColour = 0;

    CBrush() = default;
    explicit CBrush(COLORREF colour);

    BOOL CreateSolidBrush(COLORREF colour);
};
