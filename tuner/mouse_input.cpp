// SPDX-License-Identifier: GPL-3.0-or-later
#include "tuner/tuner_dlg.h"

// The wheel steps through the strings, one per message whatever the
// distance; a distance of 0 counts as a step back. It never selects the
// automatic mode: from 0 backwards it goes to 5.
BOOL CTunerDlg::OnMouseWheel(UINT, short zDelta, CPoint)
{
    if (zDelta <= 0)
        --m_nString;
    else
        ++m_nString;
    if (m_nString > 5)
        m_nString = 0;
    if (m_nString < 0)
        m_nString = 5;
    OnPaint();
    return static_cast<BOOL>(Default());
}

// The right button, anywhere in the window, returns to automatic selection.
void CTunerDlg::OnRButtonDown(UINT, CPoint)
{
    m_nString = -1;
    OnPaint();
    Default();
}
