// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/cmd_ui.h"

#include "platform/window/menu.h"
#include "platform/window/win_app.h"
#include "platform/window/wnd.h"

void CCmdUI::Enable(BOOL bOn)
{
    // Only an item of a menu with no submenu set is changed; otherwise the call does nothing.
    if (m_pMenu != nullptr && m_pSubMenu == nullptr)
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu != nullptr && m_pSubMenu == nullptr)
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
    // These identifiers are skipped but still reported as handled.
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF)
        return TRUE;

    const BOOL handled = target->OnCmdMsg(m_nID, this);
    if (!handled && disableIfNoHandler) {
        // An item is available exactly when something would handle its command.
        BOOL hasHandler = target->HasCommandHandler(m_nID);
        // The application is asked after the target, so a command only it handles still leaves the
        // item enabled.
        if (!hasHandler && AfxGetApp() != nullptr)
            hasHandler = AfxGetApp()->HasCommandHandler(m_nID);
        Enable(hasHandler);
    }
    return handled;
}
