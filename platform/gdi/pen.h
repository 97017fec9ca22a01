// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/gdi/gdi_constants.h"
#include "platform/gdi/gdi_object.h"

// A pen. The constructor with a style creates it and raises
// CResourceException when it cannot.
class CPen : public CGdiObject {
public:
    int m_nWidth = 1;
    COLORREF m_crColour = 0;

    CPen() = default;
    CPen(int style, int width, COLORREF colour);

    BOOL CreatePen(int style, int width, COLORREF colour);
};
