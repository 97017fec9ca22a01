// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/brush.h"

#include "platform/base/exception.h"

// Raises CResourceException when CreateSolidBrush fails.
CBrush::CBrush(COLORREF colour)
{
    if (!CreateSolidBrush(colour))
        AfxThrowResourceException();
}

BOOL CBrush::CreateSolidBrush(COLORREF colour)
{
    // The colour is stored only after creation succeeds, so a failed call leaves m_crColour as it
    // was.
    if (!Create(platform::gdi::ledger::ObjectKind::Brush))
        return FALSE;
    m_crColour = colour;
    return TRUE;
}
