// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/dialog.h"

#include "platform/qt/qt_window_host.h"
#include "platform/window/resources.h"
#include "platform/window/win_app.h"
#include "platform/window/window_styles.h"

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() = default;

const MessageMap* CDialog::GetThisMessageMap()
{
    static const MessageMapEntry entries[] = {
        MapMessage<WM_INITDIALOG, &CDialog::HandleInitDialog>(),
        MapCommand<IDOK, &CDialog::OnOK>(),
        MapCommand<IDCANCEL, &CDialog::OnCancel>(),
    };
    static const MessageMap map{CWnd::GetThisMessageMap(), entries, std::size(entries)};
    return &map;
}

const MessageMap* CDialog::GetMessageMap() const
{
    return GetThisMessageMap();
}

INT_PTR CDialog::DoModal()
{
    HWND owner = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr;
    if (owner == nullptr) {
        CWinApp* app = AfxGetApp();
        if (app != nullptr && app->m_pMainWnd != nullptr && app->m_pMainWnd != this)
            owner = app->m_pMainWnd->m_hWnd;
    }
    if (!CreateFromTemplate(owner))
        return -1;

    const bool disableOwner = owner != nullptr && owner->IsWindowEnabled();
    if (disableOwner)
        owner->EnableWindow(FALSE);
    if (m_hWnd != nullptr && !m_bModalEnded) {
        ShowCentred();
        Host()->RunModalLoop();
    }
    const int result = m_hWnd != nullptr ? m_nModalResult : IDCANCEL;
    // The owner gets its input back before the box goes, so it is the one
    // that is activated.
    if (disableOwner && owner->m_hWnd != nullptr)
        owner->EnableWindow(TRUE);
    DestroyWindow();
    return result;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    const DialogTemplate* tmpl = CreateFromTemplate(pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr);
    if (tmpl == nullptr)
        return FALSE;
    if (tmpl->style & WS_VISIBLE)
        ShowCentred();
    return TRUE;
}

void CDialog::EndDialog(int nResult)
{
    if (Host() == nullptr)
        return;
    m_nModalResult = nResult;
    m_bModalEnded = true;
    if (Host()->RunsModalLoop())
        Host()->EndModalLoop();
    else
        Host()->hide();
}

const DialogTemplate* CDialog::CreateFromTemplate(HWND owner)
{
    const DialogTemplate* tmpl = platform::FindDialog(m_nIDTemplate);
    if (tmpl == nullptr || m_hWnd != nullptr)
        return nullptr;
    m_bModalEnded = false;
    m_nModalResult = IDCANCEL;
    AttachHost(new platform::QtWindowHost(this, *tmpl, owner));
    SendMessage(WM_INITDIALOG, 0, 0);
    return tmpl;
}

void CDialog::ShowCentred()
{
    if (Host() == nullptr)
        return;
    Host()->ShowCentred();
    // The surface starts in the background colour: only the paint is due.
    Invalidate(FALSE);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL)
{
    CDataExchange exchange;
    DoDataExchange(&exchange);
    return TRUE;
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The dialog manager turns a close request into the Cancel command.
    if (message == WM_CLOSE) {
        SendMessage(WM_COMMAND, IDCANCEL, 0);
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}
