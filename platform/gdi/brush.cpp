// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/brush.h"

#include "platform/gdi/gdi_object_calls.h"
#include "platform/base/exception.h"

CBrush::CBrush(COLORREF colour)
{
    if (!CreateSolidBrush(colour))
        AfxThrowResourceException();
}

BOOL CBrush::CreateSolidBrush(COLORREF colour)
{
    if (m_hObject)
        return FALSE;
    return Attach(::CreateSolidBrush(colour));
}
