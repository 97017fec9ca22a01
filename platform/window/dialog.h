// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/window/wnd.h"

struct DialogTemplate;

// The dialog's data exchange; the program's dialogs exchange nothing.
class CDataExchange {};

// A dialog made from a dialog template. DoModal creates it, sends
// WM_INITDIALOG, centres and shows it, disables its owner, and runs a
// modal loop until EndDialog; that loop dispatches the messages of every
// window of the application, timer messages included.
class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    static const MessageMap* GetThisMessageMap();
    const MessageMap* GetMessageMap() const override;

    virtual INT_PTR DoModal();
    // Creates the dialog without a modal loop.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    using CWnd::Create;
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The handler of WM_INITDIALOG: runs OnInitDialog.
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    // Makes the window from the template, owned by `owner`, and sends it
    // WM_INITDIALOG; it is not shown. The template, or null when it cannot
    // be loaded.
    const DialogTemplate* CreateFromTemplate(HWND owner);
    // Shows the window centred over its owner (or the screen) and queues
    // its first paint.
    void ShowCentred();

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    bool m_bModalEnded = false;
    int m_nModalResult = IDCANCEL;
};
