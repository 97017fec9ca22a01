// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/about_dlg.h"
#include "res/resource.h"
#include "tuner/tuner_dlg.h"

namespace {

void ShowAboutBox()
{
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}

} // namespace

void CTunerDlg::OnSysCommand(UINT nID, LPARAM)
{
    // Identifiers of our own have their low four bits free.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX)
        ShowAboutBox();
    else
        Default();
}

void CTunerDlg::OnHelpAbout()
{
    ShowAboutBox();
}
