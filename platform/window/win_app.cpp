// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/win_app.h"

#include "platform/window/dialog_colours.h"

struct InstanceRecord {};

namespace {

CWinApp* g_application = nullptr;
InstanceRecord g_module;

} // namespace

CWinApp::CWinApp(LPCTSTR appName)
{
    g_application = this;
    m_pszAppName = appName;
}

CWinApp::~CWinApp()
{
    if (g_application == this)
        g_application = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return 0;
}

void CWinApp::SetDialogBkColor(COLORREF background, COLORREF text)
{
    platform::CurrentDialogColours() = {background, text};
}

BOOL CWinApp::Enable3dControlsStatic()
{
    return TRUE;
}

void CWinApp::OnHelp()
{
    // The program ships no help content; the request is answered with nothing.
}

CWinApp* AfxGetApp()
{
    return g_application;
}

HINSTANCE AfxGetResourceHandle()
{
    return &g_module;
}

void AfxEnableControlContainer(void*)
{
    // Dialogs here host only the layer's own controls.
}

platform::DialogColours& platform::CurrentDialogColours()
{
    static DialogColours colours;
    return colours;
}
