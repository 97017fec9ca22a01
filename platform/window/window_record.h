#pragma once

#include <memory>
#include <vector>

#include "platform/win_types.h"

class CWnd;
struct MenuRecord;
class RasterSurface;
struct DialogTemplate;

namespace platform {
class WindowHost;
}

// What the layer knows of one live window. HWND points at it.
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
    std::unique_ptr<RasterSurface> surface;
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
};

namespace platform {

bool IsLiveWindow(HWND hWnd);
void RegisterWindow(HWND hWnd);
void UnregisterWindow(HWND hWnd);

} // namespace platform
