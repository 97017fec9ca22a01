// SPDX-License-Identifier: GPL-3.0-or-later
#include "tuner/tuner_dlg.h"

// The update pass over a popup that is about to open: each item's update
// rule sets its state, through one command-update object that walks the
// popup. Positions, counts and identifiers are unsigned.
void CTunerDlg::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL)
{
    CCmdUI state;
    state.m_pMenu = pPopupMenu;

    if (AfxGetThreadState()->m_hTrackingMenu == pPopupMenu->m_hMenu) {
        state.m_pParentMenu = pPopupMenu;
    } else if (CMenu* pBar = GetMenu()) {
        const int nBarCount = static_cast<int>(pBar->GetMenuItemCount());
        for (int nIndex = 0; nIndex < nBarCount; ++nIndex) {
            CMenu* pSub = pBar->GetSubMenu(nIndex);
            if (pSub != nullptr && pSub->m_hMenu == pPopupMenu->m_hMenu) {
                state.m_pParentMenu = pBar;
                break;
            }
        }
    }

    state.m_nIndexMax = pPopupMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = pPopupMenu->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0)
            continue; // a separator

        if (state.m_nID == 0xFFFFFFFF) {
            // A nested popup stands for its first item's command.
            state.m_pSubMenu = pPopupMenu->GetSubMenu(static_cast<int>(state.m_nIndex));
            if (state.m_pSubMenu == nullptr)
                continue;
            state.m_nID = state.m_pSubMenu->GetMenuItemID(0);
            if (state.m_nID == 0 || state.m_nID == 0xFFFFFFFF)
                continue;
            state.DoUpdate(this, TRUE);
        } else {
            // An ordinary item without an update rule is never disabled.
            state.m_pSubMenu = nullptr;
            state.DoUpdate(this, FALSE);
        }

        // Allow for items that the update removed or added.
        const UINT nCount = pPopupMenu->GetMenuItemCount();
        if (nCount < state.m_nIndexMax) {
            state.m_nIndex -= state.m_nIndexMax - nCount;
            while (state.m_nIndex < nCount &&
                   pPopupMenu->GetMenuItemID(static_cast<int>(state.m_nIndex)) == state.m_nID)
                ++state.m_nIndex;
        }
        state.m_nIndexMax = nCount;
    }
}
