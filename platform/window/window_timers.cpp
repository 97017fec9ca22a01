// SPDX-License-Identifier: GPL-3.0-or-later
// The program's window timers are Qt's. Tests link a clock of their own in
// place of this file.

#include "platform/window/window_timers.h"

#include "platform/window/frame.h"

void platform::SetWindowTimer(HWND hWnd, UINT_PTR id, UINT milliseconds)
{
    qt_timers::Start(hWnd, id, milliseconds);
}

bool platform::KillWindowTimer(HWND hWnd, UINT_PTR id)
{
    return qt_timers::Stop(hWnd, id);
}

void platform::KillWindowTimers(HWND hWnd)
{
    qt_timers::StopAll(hWnd);
}
