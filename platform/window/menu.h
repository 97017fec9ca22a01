// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/win_types.h"
#include "platform/window/messages.h"

class QWidget;

// A menu: the menu bar of a window, one of its popups, or a system menu. It
// is the framework's side of its Qt menu (a QMenuBar or a QMenu, which
// makes it and keeps it): each item is one of the widget's actions, with the
// item's identifier on the action. Its handle is the object itself.
class CMenu {
public:
    HMENU m_hMenu = nullptr;

    explicit CMenu(QWidget* widget) : m_hMenu(this), m_pWidget(widget) {}
    virtual ~CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    QWidget* Widget() const { return m_pWidget; }

    UINT GetMenuItemCount() const;
    // The identifier at `pos`: 0 for a separator, 0xFFFFFFFF for an item
    // that opens a popup (and for a position that does not exist).
    UINT GetMenuItemID(int pos) const;
    CMenu* GetSubMenu(int pos) const;

    // A command (MF_STRING, with MF_CHECKED, MF_GRAYED, MF_DISABLED) or a
    // separator (MF_SEPARATOR) at the end.
    BOOL AppendMenu(UINT flags, UINT_PTR idNewItem = 0, LPCTSTR text = nullptr);
    // Both take the item by position (the flags hold MF_BYPOSITION) and
    // return its previous state, or 0xFFFFFFFF.
    UINT CheckMenuItem(UINT item, UINT check);
    UINT EnableMenuItem(UINT item, UINT enable);

private:
    QWidget* m_pWidget;
};
