// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/window/cmd_target.h"

class CWnd;

// The application object. Exactly one exists, constructed statically; the
// layer's entry routine runs InitInstance, then ExitInstance, and ends the
// process: the application's windows run their own modal loops.
class CWinApp : public CCmdTarget {
public:
    // A null name makes the application take the program file's name
    // without its extension.
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    virtual int ExitInstance();

    // Sets the colours that every dialog and message box of the
    // application is painted with.
    void SetDialogBkColor(COLORREF background = RGB(192, 192, 192), COLORREF text = RGB(0, 0, 0));
    // Kept for the start-up sequence; dialogs here always draw their own
    // controls.
    BOOL Enable3dControlsStatic();

    void OnHelp();

    CWnd* m_pMainWnd = nullptr;
    const char* m_pszAppName = nullptr;
};

CWinApp* AfxGetApp();
HINSTANCE AfxGetResourceHandle();
void AfxEnableControlContainer(void* containerManager = nullptr);

// Per-thread state of the window layer that handlers may look at.
struct AFX_THREAD_STATE {
    // A popup the layer shows on its own rather than from the menu bar; the
    // layer shows none, so it stays null.
    HMENU m_hTrackingMenu = nullptr;
};

AFX_THREAD_STATE* AfxGetThreadState();

namespace platform {

// Sets the application's names from the program file's path: the file name
// without its extension.
void SetProgramPath(const char* path);

} // namespace platform
