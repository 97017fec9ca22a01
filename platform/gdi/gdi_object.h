// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/gdi/gdi_object_ledger.h"
#include "platform/win_types.h"

// A pen, brush or font: the object is its own handle (m_hObject is `this`
// once it has been created). Deleting it ends the handle; destroying the
// object deletes it first.
class CGdiObject {
public:
    HGDIOBJ m_hObject = nullptr;
    // A permanent object that a fresh context starts with; it is never deleted.
    bool m_bStock = false;
    // Device contexts in which this object is current.
    int m_nSelections = 0;

    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    // Ends the handle. False when there was none, or when the object is
    // still selected into a device context: then the handle stays.
    BOOL DeleteObject();

protected:
    // Gives the object its handle when the account allows one of `kind`.
    BOOL Create(platform::gdi::ledger::ObjectKind kind);
};
