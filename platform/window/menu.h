#pragma once

#include "platform/win_types.h"
#include "platform/window/messages.h"

// A menu: the menu bar of a window, one of its popups, or a system menu.
// The wrapper is permanent for the life of its handle: FromHandle always
// returns the same object for the same handle.
class CMenu {
public:
    HMENU m_hMenu = nullptr;

    CMenu() = default;
    virtual ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    static CMenu* FromHandle(HMENU hMenu);

    // A new empty popup, owned by this object.
    BOOL CreatePopupMenu();
    // The menu resource `id`, with its popups, owned by this object.
    BOOL LoadMenu(UINT id);

    UINT GetMenuItemCount() const;
    // The identifier at `pos`: 0 for a separator, 0xFFFFFFFF for an item
    // that opens a popup (and for a position that does not exist).
    UINT GetMenuItemID(int pos) const;
    CMenu* GetSubMenu(int pos) const;
    // MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_POPUP, MF_SEPARATOR bits of
    // the item, by position (MF_BYPOSITION) or by identifier; 0xFFFFFFFF
    // when there is no such item.
    UINT GetMenuState(UINT item, UINT flags) const;
    int GetMenuString(UINT item, char* text, int maxCount, UINT flags) const;

    BOOL AppendMenu(UINT flags, UINT_PTR idNewItem = 0, LPCTSTR text = nullptr);
    BOOL DeleteMenu(UINT position, UINT flags);
    // Both return the previous check or enable state, or 0xFFFFFFFF.
    UINT CheckMenuItem(UINT item, UINT check);
    UINT EnableMenuItem(UINT item, UINT enable);

private:
    bool m_owns = false;
};
