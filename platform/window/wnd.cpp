// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/wnd.h"

#include <utility>

#include "platform/base/exception.h"
#include "platform/drawing/raster.h"
#include "platform/qt/qt_window_host.h"
#include "platform/window/messages.h"
#include "platform/window/win_app.h"
#include "platform/window/window_timers.h"

CWnd::~CWnd()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CWnd::Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd*, UINT, void*)
{
    return FALSE;
}

void CWnd::AttachHost(platform::QtWindowHost* host)
{
    m_pHost = host;
    m_hWnd = this;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_hWnd == nullptr)
        return 0;
    m_messages.push_back({message, wParam, lParam});
    LRESULT result = 0;
    try {
        if (message == WM_COMMAND) {
            if (!OnCmdMsg(LOWORD(wParam), nullptr))
                result = DefWindowProc(message, wParam, lParam);
        } else if (const MessageMapEntry* entry = GetMessageMap()->Find(MessageEntryKind::Message, message)) {
            result = entry->invoke(this, wParam, lParam, nullptr);
        } else {
            result = DefWindowProc(message, wParam, lParam);
        }
    } catch (const CException&) {
        // A handler that could not finish (a drawing object that could not be
        // made, say) ends its message; the program goes on with the next one.
        if (message == WM_PAINT)
            MarkPainted();
        result = 0;
    }
    m_messages.pop_back();
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        MarkPainted();
        return 0;
    case WM_ICONERASEBKGND:
        if (m_pHost != nullptr)
            m_pHost->FillBackground();
        return 1;
    case WM_SYSCOMMAND:
        if ((static_cast<UINT>(wParam) & 0xFFF0) == SC_CLOSE)
            SendMessage(WM_CLOSE);
        else if ((static_cast<UINT>(wParam) & 0xFFF0) == SC_MOVE && m_pHost != nullptr)
            m_pHost->StartSystemMove();
        return 0;
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_SETICON:
        if (m_pHost == nullptr)
            return 0;
        return reinterpret_cast<LRESULT>(m_pHost->SetIcon(wParam == ICON_BIG, reinterpret_cast<HICON>(lParam)));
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
    if (m_messages.empty())
        return 0;
    const CurrentMessage current = m_messages.back();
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

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void (*)(HWND, UINT, UINT_PTR, DWORD))
{
    if (m_hWnd == nullptr)
        return 0;
    platform::SetWindowTimer(m_hWnd, nIDEvent, nElapse);
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return m_hWnd != nullptr && platform::KillWindowTimer(m_hWnd, nIDEvent) ? TRUE : FALSE;
}

CMenu* CWnd::GetSystemMenu(BOOL) const
{
    return m_pHost != nullptr ? m_pHost->SystemMenu() : nullptr;
}

CMenu* CWnd::GetMenu() const
{
    return m_pHost != nullptr ? m_pHost->MenuBar() : nullptr;
}

BOOL CWnd::IsWindowEnabled() const
{
    return m_pHost != nullptr && m_pHost->isEnabled() ? TRUE : FALSE;
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    if (m_pHost == nullptr)
        return FALSE;
    const BOOL wasDisabled = m_pHost->isEnabled() ? FALSE : TRUE;
    m_pHost->setEnabled(bEnable != FALSE);
    return wasDisabled;
}

void CWnd::GetClientRect(LPRECT rect) const
{
    ::GetClientRect(m_hWnd, rect);
}

void CWnd::Invalidate(BOOL)
{
    if (m_pHost == nullptr || std::exchange(m_bPaintPending, true))
        return;
    m_pHost->Post(WM_PAINT, 0, 0);
}

RasterSurface* CWnd::Surface() const
{
    return m_pHost != nullptr ? &m_pHost->Surface() : nullptr;
}

void CWnd::MarkPainted()
{
    m_bPaintPending = false;
}

void CWnd::SetDisplayReading(const DisplayReading& reading)
{
    if (m_pHost != nullptr)
        m_pHost->SetDisplayReading(reading);
}

BOOL CWnd::DestroyWindow()
{
    if (m_pHost == nullptr)
        return FALSE;
    platform::KillWindowTimers(this);
    SendMessage(WM_DESTROY);
    SendMessage(WM_NCDESTROY);
    // A handler of this window may still be running below us: its widget
    // goes once the event loop has returned to it.
    platform::QtWindowHost* host = std::exchange(m_pHost, nullptr);
    m_hWnd = nullptr;
    // A paint still queued dies with the widget; a window made again asks anew.
    m_bPaintPending = false;
    host->Close(m_messages.empty());
    return TRUE;
}

BOOL IsIconic(HWND hWnd)
{
    return hWnd != nullptr && hWnd->Host() != nullptr && hWnd->Host()->isMinimized() ? TRUE : FALSE;
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return hWnd != nullptr ? hWnd->SendMessage(message, wParam, lParam) : 0;
}

BOOL GetClientRect(HWND hWnd, RECT* rect)
{
    if (rect == nullptr || hWnd == nullptr || hWnd->Host() == nullptr)
        return FALSE;
    *rect = hWnd->Host()->ClientRect();
    return TRUE;
}
