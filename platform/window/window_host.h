// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "platform/win_types.h"

struct DialogTemplate;
struct DisplayReading;

namespace platform {

// The on-screen side of a window: a top-level toolkit window with the
// dialog's frame, menu bar, controls and client area. The window layer
// talks to it only through this interface.
class WindowHost {
public:
    virtual ~WindowHost() = default;

    // Centres the window over `centreOver` (null: the screen) and shows it.
    virtual void Show(HWND centreOver) = 0;
    virtual void Hide() = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetIcon(HICON icon) = 0;
    virtual bool IsMinimised() const = 0;
    virtual RECT ClientRect() const = 0;   // in client coordinates
    // Shows the surface's current pixels on the screen (soon, not at once).
    virtual void Present() = 0;
    // What the drawn client area shows, for assistive technology.
    virtual void SetDisplayReading(const DisplayReading& reading) = 0;
    // Rebuilds the menu bar from the window's menu.
    virtual void RefreshMenuBar() = 0;
    virtual void StartSystemMove() = 0;
    // Queues a message for the window; the running loop dispatches it.
    virtual void Post(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // Runs a modal loop until EndModalLoop.
    virtual void RunModalLoop() = 0;
    virtual void EndModalLoop() = 0;
};

} // namespace platform
