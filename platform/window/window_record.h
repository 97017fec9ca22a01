// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <vector>

#include "platform/backend.h"
#include "platform/win_types.h"

class CWnd;
struct MenuRecord;
class RasterSurface;
struct DialogTemplate;

namespace platform {
class WindowHost;
}

// One window. HWND points at it. DestroyWindow marks it destroyed and
// deletes it as soon as no message of it is being dispatched and no modal
// loop of it runs (see WindowUse), so that a handler that destroys its own
// window returns through a record that is still there.
struct WindowRecord {
    struct CurrentMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    explicit WindowRecord(CWnd* owner);
    ~WindowRecord();
    WindowRecord(const WindowRecord&) = delete;
    WindowRecord& operator=(const WindowRecord&) = delete;

    CWnd* wnd;
    HWND ownerWindow = nullptr;
    const DialogTemplate* dialogTemplate = nullptr;
    std::unique_ptr<platform::WindowHost> host;
    std::unique_ptr<RasterSurface, platform::raster::SurfaceDeleter> surface;
    std::unique_ptr<MenuRecord> menuBar;
    std::unique_ptr<MenuRecord> systemMenu;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    COLORREF background = 0;
    bool paintPending = false;
    bool erasePending = false;
    bool enabled = true;
    bool visible = false;
    std::vector<CurrentMessage> messages; // innermost last

    // Modal run state.
    bool modalRunning = false;
    bool modalEnded = false;
    int modalResult = 0;

    bool destroyed = false;
    // Dispatches and modal loops of this window now running.
    int uses = 0;
};

namespace platform {

// A window handle that can still be used: not null, not destroyed.
inline bool IsOpen(HWND hWnd)
{
    return hWnd != nullptr && !hWnd->destroyed;
}

// Keeps a window's record while a dispatch or a modal loop of it runs;
// deletes it on the way out when the window was destroyed meanwhile.
class WindowUse final {
public:
    explicit WindowUse(HWND hWnd) : m_hWnd(hWnd) { ++m_hWnd->uses; }
    ~WindowUse();
    WindowUse(const WindowUse&) = delete;
    WindowUse& operator=(const WindowUse&) = delete;

private:
    HWND m_hWnd;
};

// Marks the window destroyed and deletes its record unless it is in use.
void ReleaseWindowRecord(HWND hWnd);

} // namespace platform
