// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/pen.h"

#include <algorithm>

#include "platform/base/exception.h"

CPen::CPen(int style, int width, COLORREF colour)
{
    // CreatePen fails when the account refuses or the pen already has a handle, and that failure
    // becomes an exception here.
    if (!CreatePen(style, width, colour))
        AfxThrowResourceException();
}

BOOL CPen::CreatePen(int, int width, COLORREF colour)
{
    if (!Create(platform::gdi::ledger::ObjectKind::Pen))
        return FALSE;
    // A width of 0 or less is stored as 1.
    m_nWidth = std::max(width, 1);
    m_crColour = colour;
    return TRUE;
}
