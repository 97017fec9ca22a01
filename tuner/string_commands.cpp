// SPDX-License-Identifier: GPL-3.0-or-later
#include "tuner/tuner_dlg.h"

// The string selection: each command stores its string and redraws at once.

void CTunerDlg::OnStringAuto()
{
    // -1 stands for automatic selection; OnUpdateStringAuto checks its item only for this value.
    m_nString = -1;
    // OnPaint is called directly rather than waiting for a paint message.
    OnPaint();
}

void CTunerDlg::OnStringLowE()
{
    // Strings are numbered 0 to 5; the wheel handler wraps within this range.
    m_nString = 0;
    OnPaint();
}

void CTunerDlg::OnStringA()
{
    m_nString = 1;
    OnPaint();
}

void CTunerDlg::OnStringD()
{
    m_nString = 2;
    OnPaint();
}

void CTunerDlg::OnStringG()
{
    m_nString = 3;
    OnPaint();
}

void CTunerDlg::OnStringB()
{
    m_nString = 4;
    OnPaint();
}

void CTunerDlg::OnStringHighE()
{
    m_nString = 5;
    OnPaint();
}

void CTunerDlg::OnTuningFast()
{
    // Toggles between 2 and 1 blocks; any value other than 2 becomes 2.
    m_nFftBlocks = m_nFftBlocks == 2 ? 1 : 2;
}

// Check marks, asked for each time a popup opens.

void CTunerDlg::OnUpdateTuningFast(CCmdUI* pCmdUI)
{
    // Checked when one block is in use, which OnTuningFast sets from the default of 2.
    pCmdUI->SetCheck(m_nFftBlocks == 1 ? 1 : 0);
}

void CTunerDlg::OnUpdateStringAuto(CCmdUI* pCmdUI)
{
    // All seven string rules compare the same field, m_nString, to distinct values, so at most one
    // string item is checked.
    pCmdUI->SetCheck(m_nString == -1 ? 1 : 0);
}

void CTunerDlg::OnUpdateStringLowE(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_nString == 0 ? 1 : 0);
}

void CTunerDlg::OnUpdateStringA(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_nString == 1 ? 1 : 0);
}

void CTunerDlg::OnUpdateStringD(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_nString == 2 ? 1 : 0);
}

void CTunerDlg::OnUpdateStringG(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_nString == 3 ? 1 : 0);
}

void CTunerDlg::OnUpdateStringB(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_nString == 4 ? 1 : 0);
}

void CTunerDlg::OnUpdateStringHighE(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_nString == 5 ? 1 : 0);
}
