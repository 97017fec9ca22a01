// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/win_app.h"

#include <string>

#include "platform/base/cstring.h"
#include "platform/window/frame.h"
#include "platform/window/resources.h"

struct InstanceRecord {};

namespace {

// The most recently constructed application; its destructor clears this only while it still points
// at that object.
CWinApp* g_application = nullptr;
// Only its address is used, as the resource handle; the record carries no data.
InstanceRecord g_module;

// Owns the characters that m_pszAppName points at when the name came from the program file.
std::string& ProgramName()
{
    static std::string name;
    return name;
}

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

// Dialogs and message boxes read these colours when they are built, so windows made before this
// call keep their old colours.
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

AFX_THREAD_STATE* AfxGetThreadState()
{
    thread_local AFX_THREAD_STATE state;
    return &state;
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

void platform::SetProgramPath(const char* path)
{
    // Example: "/usr/bin/game.exe" gives "game"; ".hidden" keeps its whole name, because a dot at
    // position 0 is not taken as an extension.
    std::string name = path != nullptr ? path : "";
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos && dot != 0)
        name.erase(dot);
    CWinApp* app = AfxGetApp();
    // An application name taken from the program file follows it; one the
    // application gave itself stays.
    const bool nameFromFile =
        app != nullptr && (app->m_pszAppName == nullptr || app->m_pszAppName == ProgramName().c_str());
    ProgramName() = name;
    if (nameFromFile)
        app->m_pszAppName = ProgramName().c_str();
}

// An unknown id leaves the string empty and returns FALSE.
BOOL CString::LoadString(UINT id)
{
    const char* text = platform::FindString(id);
    *this = CString(text != nullptr ? text : "");
    return text != nullptr ? TRUE : FALSE;
}
