// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/wnd.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_calls.h"
#include "platform/base/exception.h"
#include "platform/window/menu.h"
#include "platform/window/menu_record.h"
#include "platform/window/win_app.h"
#include "platform/window/window_host.h"
#include "platform/window/window_record.h"
#include "platform/window/window_surface.h"
#include "platform/window/window_timers.h"

namespace {

// Keeps the record's current-message stack balanced whatever the handler
// does, and the record itself until the handler has returned.
class CurrentMessageScope {
public:
    CurrentMessageScope(WindowRecord* record, UINT message, WPARAM wParam, LPARAM lParam)
        : m_use(record), m_record(record)
    {
        m_record->messages.push_back({message, wParam, lParam});
    }
    ~CurrentMessageScope() { m_record->messages.pop_back(); }
    CurrentMessageScope(const CurrentMessageScope&) = delete;
    CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;

private:
    platform::WindowUse m_use;
    WindowRecord* m_record;
};

} // namespace

CWnd::~CWnd()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

const MessageMap* CWnd::GetThisMessageMap()
{
    static const MessageMap map{CCmdTarget::GetThisMessageMap(), nullptr, 0};
    return &map;
}

const MessageMap* CWnd::GetMessageMap() const
{
    return GetThisMessageMap();
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    return platform::IsOpen(hWnd) ? hWnd->wnd : nullptr;
}

BOOL CWnd::Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd*, UINT, void*)
{
    // Plain windows are not made here: every window of the layer is a dialog.
    return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!platform::IsOpen(m_hWnd))
        return 0;
    HWND self = m_hWnd;
    CurrentMessageScope scope(self, message, wParam, lParam);
    try {
        if (message == WM_COMMAND) {
            if (OnCmdMsg(LOWORD(wParam), nullptr))
                return 0;
            return DefWindowProc(message, wParam, lParam);
        }
        if (const MessageMapEntry* entry = GetMessageMap()->FindMessage(message))
            return entry->invoke(this, wParam, lParam, nullptr);
        return DefWindowProc(message, wParam, lParam);
    } catch (const CException&) {
        // A handler that could not finish (a drawing object that could not be
        // made, say) ends its message; the program goes on with the next one.
        if (message == WM_PAINT && platform::IsOpen(self))
            platform::ValidateWindowRegion(self);
        return 0;
    }
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* record = m_hWnd;
    switch (message) {
    case WM_PAINT:
        platform::ValidateWindowRegion(m_hWnd);
        return 0;
    case WM_ERASEBKGND:
    case WM_ICONERASEBKGND:
        platform::FillWindowBackground(m_hWnd);
        return 1;
    case WM_SYSCOMMAND:
        switch (static_cast<UINT>(wParam) & 0xFFF0) {
        case SC_CLOSE:
            SendMessage(WM_CLOSE);
            break;
        case SC_MOVE:
            if (record->host)
                record->host->StartSystemMove();
            break;
        default:
            break;
        }
        return 0;
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_SETICON: {
        HICON& slot = wParam == ICON_BIG ? record->bigIcon : record->smallIcon;
        HICON previous = slot;
        slot = reinterpret_cast<HICON>(lParam);
        if (record->host)
            record->host->SetIcon(record->bigIcon != nullptr ? record->bigIcon : record->smallIcon);
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_NCDESTROY:
        if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this)
            app->m_pMainWnd = nullptr;
        return 0;
    default:
        return 0;
    }
}

LRESULT CWnd::Default()
{
    if (!platform::IsOpen(m_hWnd) || m_hWnd->messages.empty())
        return 0;
    const auto current = m_hWnd->messages.back();
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

BOOL CWnd::OnCmdMsg(UINT id, CCmdUI* update)
{
    if (CCmdTarget::OnCmdMsg(id, update))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(id, update) ? TRUE : FALSE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!platform::IsOpen(m_hWnd) || !m_hWnd->host)
        return FALSE;
    m_hWnd->host->Post(message, wParam, lParam);
    return TRUE;
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void (*)(HWND, UINT, UINT_PTR, DWORD))
{
    if (!platform::IsOpen(m_hWnd))
        return 0;
    platform::SetWindowTimer(m_hWnd, nIDEvent, nElapse);
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return platform::IsOpen(m_hWnd) && platform::KillWindowTimer(m_hWnd, nIDEvent) ? TRUE : FALSE;
}

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type)
{
    if (caption == nullptr) {
        CWinApp* app = AfxGetApp();
        caption = app != nullptr && app->m_pszAppName != nullptr ? app->m_pszAppName : "";
    }
    return platform::ShowMessageBox(m_hWnd, text != nullptr ? text : "", caption, type);
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    if (!platform::IsOpen(m_hWnd) || !m_hWnd->systemMenu)
        return nullptr;
    if (bRevert) {
        m_hWnd->systemMenu = platform::BuildSystemMenuRecord();
        return nullptr;
    }
    return CMenu::FromHandle(m_hWnd->systemMenu.get());
}

CMenu* CWnd::GetMenu() const
{
    if (!platform::IsOpen(m_hWnd))
        return nullptr;
    return CMenu::FromHandle(m_hWnd->menuBar.get());
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    if (!platform::IsOpen(m_hWnd))
        return nullptr;
    return bBigIcon ? m_hWnd->bigIcon : m_hWnd->smallIcon;
}

BOOL CWnd::IsIconic() const
{
    return ::IsIconic(m_hWnd);
}

BOOL CWnd::IsWindowEnabled() const
{
    return platform::IsOpen(m_hWnd) && m_hWnd->enabled ? TRUE : FALSE;
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    if (!platform::IsOpen(m_hWnd))
        return FALSE;
    const BOOL wasDisabled = m_hWnd->enabled ? FALSE : TRUE;
    m_hWnd->enabled = bEnable != FALSE;
    if (m_hWnd->host)
        m_hWnd->host->SetEnabled(m_hWnd->enabled);
    return wasDisabled;
}

BOOL CWnd::IsWindowVisible() const
{
    return platform::IsOpen(m_hWnd) && m_hWnd->visible ? TRUE : FALSE;
}

void CWnd::GetClientRect(LPRECT rect) const
{
    ::GetClientRect(m_hWnd, rect);
}

void CWnd::Invalidate(BOOL bErase)
{
    if (!platform::IsOpen(m_hWnd))
        return;
    const bool alreadyPending = m_hWnd->paintPending;
    m_hWnd->paintPending = true;
    m_hWnd->erasePending = m_hWnd->erasePending || bErase;
    if (!alreadyPending)
        PostMessage(WM_PAINT);
}

void CWnd::SetDisplayReading(const DisplayReading& reading)
{
    if (platform::IsOpen(m_hWnd) && m_hWnd->host)
        m_hWnd->host->SetDisplayReading(reading);
}

BOOL CWnd::DestroyWindow()
{
    if (!platform::IsOpen(m_hWnd))
        return FALSE;
    HWND self = m_hWnd;
    platform::KillWindowTimers(self);
    SendMessage(WM_DESTROY);
    SendMessage(WM_NCDESTROY);
    if (self->host)
        self->host->Hide();
    platform::ReleaseWindowRecord(self);
    m_hWnd = nullptr;
    PostNcDestroy();
    return TRUE;
}

BOOL IsIconic(HWND hWnd)
{
    return platform::IsOpen(hWnd) && hWnd->host && hWnd->host->IsMinimised() ? TRUE : FALSE;
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = CWnd::FromHandle(hWnd);
    return wnd != nullptr ? wnd->SendMessage(message, wParam, lParam) : 0;
}

BOOL GetClientRect(HWND hWnd, RECT* rect)
{
    if (rect == nullptr || !platform::IsOpen(hWnd))
        return FALSE;
    *rect = hWnd->host ? hWnd->host->ClientRect() : RECT{0, 0, 0, 0};
    return TRUE;
}
