// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/pen.h"

#include "platform/gdi/gdi_object_calls.h"
#include "platform/base/exception.h"

CPen::CPen(int style, int width, COLORREF colour)
{
    if (!CreatePen(style, width, colour))
        AfxThrowResourceException();
}

BOOL CPen::CreatePen(int style, int width, COLORREF colour)
{
    if (m_hObject)
        return FALSE;
    return Attach(::CreatePen(style, width, colour));
}
