/*
 * Keeps a process-wide set of live window handles. RegisterWindow adds a handle, UnregisterWindow
 * removes it, and IsLiveWindow checks membership. Destroying a WindowRecord releases its host
 * first.
 */
#include "platform/window/window_record.h"

#include <unordered_set>

#include "platform/qt/raster_surface.h"
#include "platform/window/menu_record.h"
#include "platform/window/window_host.h"

namespace {

std::unordered_set<HWND>& LiveWindows()
{
    // Created on first use.
    static std::unordered_set<HWND> windows;
    return windows;
}

} // namespace

WindowRecord::WindowRecord(CWnd* owner) : wnd(owner) {}

WindowRecord::~WindowRecord()
{
    // The host goes first: it shows the surface until it is gone.
    host.reset();
}

bool platform::IsLiveWindow(HWND hWnd)
{
    // A null handle is never live.
    return hWnd != nullptr && LiveWindows().count(hWnd) != 0;
}

void platform::RegisterWindow(HWND hWnd)
{
    LiveWindows().insert(hWnd);
}

void platform::UnregisterWindow(HWND hWnd)
{
    LiveWindows().erase(hWnd);
}
