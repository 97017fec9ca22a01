// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/about_dlg.h"

#include "res/resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

CAboutDlg::~CAboutDlg() = default;

const MessageMap* CAboutDlg::GetThisMessageMap()
{
    static const MessageMapEntry entries[] = {
        MapTimer<&CAboutDlg::OnTimer>(),
    };
    // Linked to CDialog's map as its parent, so messages not listed here are looked up there; the
    // map is built once, on the first call.
    static const MessageMap map{CDialog::GetThisMessageMap(), entries, std::size(entries)};
    return &map;
}

const MessageMap* CAboutDlg::GetMessageMap() const
{
    return GetThisMessageMap();
}

void CAboutDlg::DoDataExchange(CDataExchange*) {}

void CAboutDlg::OnTimer(UINT_PTR)
{
    // The box does nothing of its own with the tick; the message goes on to its default handling.
    Default();
}
