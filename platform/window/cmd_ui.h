// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/win_types.h"

class CCmdTarget;
class CMenu;
class CWnd;

// The command-update object: asks the handler of one menu item's command
// for the item's state and applies the answer to the menu.
class CCmdUI {
public:
    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    CMenu* m_pParentMenu = nullptr;
    UINT m_nIndexMax = 0;

    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);

    // Looks for an update handler for m_nID, first in `target`'s table and
    // then along the command routing, and calls it. Without one, and with
    // `disableIfNoHandler`, enables the item exactly when a command handler
    // for m_nID exists. Identifier 0 and those whose low word is 0xFFFF are
    // left alone. True when an update handler ran.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);
};
