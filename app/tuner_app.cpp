// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tuner_app.h"

#include "tuner/tuner_dlg.h"

CTunerApp theApp;

CTunerApp::CTunerApp() = default;

CTunerApp::~CTunerApp() = default;

const MessageMap* CTunerApp::GetThisMessageMap()
{
    static const MessageMapEntry entries[] = {
        MapCommand<ID_HELP, &CWinApp::OnHelp>(),
    };
    static const MessageMap map{CWinApp::GetThisMessageMap(), entries, std::size(entries)};
    return &map;
}

const MessageMap* CTunerApp::GetMessageMap() const
{
    return GetThisMessageMap();
}

BOOL CTunerApp::InitInstance()
{
    AfxEnableControlContainer(nullptr);
    Enable3dControlsStatic();
    SetDialogBkColor(RGB(0, 0, 60), RGB(255, 255, 255));

    CTunerDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();

    // The main window is gone: the program ends here, without a message
    // loop of its own.
    return FALSE;
}
