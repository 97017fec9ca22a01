// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/gdi_object.h"

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

BOOL CGdiObject::Create(platform::gdi::ledger::ObjectKind kind)
{
    // A second Create on an object that already has a handle fails without asking the account.
    if (m_hObject || !platform::gdi::ledger::MayCreate(kind))
        return FALSE;
    m_hObject = this;
    platform::gdi::ledger::Created();
    return TRUE;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject || m_bStock)
        return FALSE;
    // The delete is refused while any context has the object current, and the ledger hears of the
    // refusal.
    if (m_nSelections > 0) {
        platform::gdi::ledger::DeleteRefused();
        return FALSE;
    }
    m_hObject = nullptr;
    platform::gdi::ledger::Deleted();
    return TRUE;
}
