// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/dialog.h"

#include <optional>
#include <utility>

#include "platform/window/dialog_colours.h"
#include "platform/window/dialog_window.h"
#include "platform/window/menu_record.h"
#include "platform/window/resources.h"
#include "platform/window/win_app.h"
#include "platform/window/window_host.h"
#include "platform/window/window_record.h"
#include "platform/window/window_styles.h"
#include "platform/window/window_surface.h"

bool platform::CreateDialogWindow(CDialog& dialog, HWND owner)
{
    const DialogTemplate* tmpl = FindDialog(dialog.TemplateId());
    if (tmpl == nullptr || dialog.m_hWnd != nullptr)
        return false;

    auto* record = new WindowRecord(&dialog);
    record->ownerWindow = owner;
    record->dialogTemplate = tmpl;
    record->background = CurrentDialogColours().background;
    if (tmpl->menuId != 0)
        record->menuBar = BuildMenuRecord(tmpl->menuId);
    if (tmpl->style & WS_SYSMENU)
        record->systemMenu = BuildSystemMenuRecord();
    dialog.m_hWnd = record;
    AttachSurfaceAndHost(record, *tmpl);

    dialog.SendMessage(WM_INITDIALOG, 0, 0);
    return true;
}

void platform::ShowDialogWindow(CDialog& dialog)
{
    WindowRecord* record = dialog.m_hWnd;
    if (!IsOpen(record))
        return;
    record->host->Show(record->ownerWindow);
    record->visible = true;
    // The surface starts in the background colour: only the paint is due.
    dialog.Invalidate(FALSE);
}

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
    if (!platform::CreateDialogWindow(*this, owner))
        return -1;

    WindowRecord* record = m_hWnd;
    if (record == nullptr)
        return IDCANCEL;
    // Both records stay while the loop runs, whatever it destroys.
    std::optional<platform::WindowUse> ownerUse;
    if (owner != nullptr)
        ownerUse.emplace(owner);
    int result = IDCANCEL;
    {
        platform::WindowUse use(record);
        CWnd* ownerWnd = CWnd::FromHandle(owner);
        const bool disableOwner = ownerWnd != nullptr && ownerWnd->IsWindowEnabled();
        if (disableOwner)
            ownerWnd->EnableWindow(FALSE);

        if (!record->destroyed && !record->modalEnded) {
            platform::ShowDialogWindow(*this);
            record->modalRunning = true;
            record->host->RunModalLoop();
        }
        if (!record->destroyed)
            result = record->modalResult;

        // The owner gets its input back before the box goes, so it is the
        // one that is activated.
        if (disableOwner && platform::IsOpen(owner))
            owner->wnd->EnableWindow(TRUE);
    }
    DestroyWindow();
    return result;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    if (!platform::CreateDialogWindow(*this, pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr))
        return FALSE;
    if (platform::IsOpen(m_hWnd) && (m_hWnd->dialogTemplate->style & WS_VISIBLE))
        platform::ShowDialogWindow(*this);
    return TRUE;
}

void CDialog::EndDialog(int nResult)
{
    if (!platform::IsOpen(m_hWnd))
        return;
    m_hWnd->modalResult = nResult;
    m_hWnd->modalEnded = true;
    if (m_hWnd->modalRunning)
        m_hWnd->host->EndModalLoop();
    else if (m_hWnd->host) {
        m_hWnd->host->Hide();
        m_hWnd->visible = false;
    }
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

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange exchange;
    exchange.m_bSaveAndValidate = bSaveAndValidate;
    exchange.m_pDlgWnd = this;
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
