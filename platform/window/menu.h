// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/win_types.h"
#include "platform/window/messages.h"

// A menu: the menu bar of a window, one of its popups, or a system menu.
// Each menu's record holds its own CMenu, which FromHandle gives.
class CMenu {
public:
    HMENU m_hMenu = nullptr;

    CMenu() = default;
    virtual ~CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    static CMenu* FromHandle(HMENU hMenu);

    UINT GetMenuItemCount() const;
    // The identifier at `pos`: 0 for a separator, 0xFFFFFFFF for an item
    // that opens a popup (and for a position that does not exist).
    UINT GetMenuItemID(int pos) const;
    CMenu* GetSubMenu(int pos) const;

    // A command (MF_STRING, with MF_CHECKED, MF_GRAYED, MF_DISABLED) or a
    // separator (MF_SEPARATOR) at the end.
    BOOL AppendMenu(UINT flags, UINT_PTR idNewItem = 0, LPCTSTR text = nullptr);
    // Both return the previous check or enable state, or 0xFFFFFFFF.
    UINT CheckMenuItem(UINT item, UINT check);
    UINT EnableMenuItem(UINT item, UINT enable);
};
