// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/geometry.h"
#include "platform/drawing/dc.h"
#include "platform/window/cmd_target.h"

class CMenu;
class RasterSurface;

// What a window's drawn display shows, as assistive technology reads it:
// a name and a description in words, and a value on a scale from minimum
// to maximum.
struct DisplayReading {
    CString name;
    CString description;
    double value = 0.0;
    double minimum = 0.0;
    double maximum = 0.0;
    // What a listener is told about: listeners hear of a new description
    // only when this differs from the headline before it (and of a new
    // name whenever the name changes). Whatever moves on every pass, the
    // value or a level, stays out of it, so that a screen reader is not
    // kept talking.
    CString headline;
};

namespace platform {
class QtWindowHost;
}

// A window of the layer; its handle is the object itself. Messages reach it
// through WindowProc, which looks for the handler in the class's message
// map; a message without a handler goes to DefWindowProc. Handlers may call
// Default() for the message being handled. On screen the window is its Qt
// widget, which it owns from creation to DestroyWindow.
class CWnd : public CCmdTarget {
public:
    HWND m_hWnd = nullptr;

    // Once destroyed, the object may be created again.
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The generic creation, which makes nothing: every window here is a
    // dialog, made by CDialog::Create or DoModal.
    virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id, void* context = nullptr);

    // Dispatches one message through the message map, nesting where a
    // handler sends further messages.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default processing of a message this class has no handler for.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default processing of the message being handled now.
    LRESULT Default();
    // Commands: the window's own table, then the application object.
    BOOL OnCmdMsg(UINT id, CCmdUI* update) override;

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void (*lpfnTimer)(HWND, UINT, UINT_PTR, DWORD));
    BOOL KillTimer(UINT_PTR nIDEvent);

    // Shows a modal message box (a QMessageBox), owned by this window. A null
    // caption shows the application's name.
    int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);

    CMenu* GetSystemMenu(BOOL bRevert) const;
    CMenu* GetMenu() const;

    BOOL IsWindowEnabled() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    void GetClientRect(LPRECT rect) const;
    // Asks for a paint message. The background is never erased first: the
    // program's paint handlers draw every pixel of the client area.
    void Invalidate(BOOL bErase = TRUE);
    // Hands what the window's drawn display shows to assistive technology.
    void SetDisplayReading(const DisplayReading& reading);
    BOOL DestroyWindow();

    // The window on screen; null before creation and after destruction.
    platform::QtWindowHost* Host() const { return m_pHost; }
    // The persistent pixels of the client area, which the drawing calls
    // paint into; null while there is no window on screen.
    RasterSurface* Surface() const;
    // Paint bookkeeping: the requested paint has been done.
    void MarkPainted();

protected:
    // Makes `host` the window on screen and the object a live window.
    void AttachHost(platform::QtWindowHost* host);

private:
    struct CurrentMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    platform::QtWindowHost* m_pHost = nullptr;
    std::vector<CurrentMessage> m_messages; // innermost last
    bool m_bPaintPending = false;
};

// The handle-based calls that the program makes directly.
BOOL IsIconic(HWND hWnd);
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL GetClientRect(HWND hWnd, RECT* rect);
HICON LoadIcon(HINSTANCE hInstance, LPCTSTR name);

// A context over a window's client area for the duration of painting it.
// Constructing it marks the window's requested paint done; it raises
// CResourceException when the window has no surface. Destroying it shows
// what was drawn.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
};

// A new device context (see CDC) over the window's client area; null when
// `hWnd` is not a window with a surface.
HDC GetDC(HWND hWnd);
// Ends a context from GetDC and shows what was drawn; 1 on success, 0 when
// `hDC` is not a context of `hWnd`.
int ReleaseDC(HWND hWnd, HDC hDC);
