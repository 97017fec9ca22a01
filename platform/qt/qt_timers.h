// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/win_types.h"

// Window timers on Qt's timers, one QTimer per window and identifier: each
// expiry is sent to the window as WM_TIMER from whichever event loop runs.
// The program's window timers are these; a test clock runs on them when a
// test asks for real time.
namespace platform::qt_timers {

void Start(HWND hWnd, UINT_PTR id, UINT milliseconds);
bool Stop(HWND hWnd, UINT_PTR id);
void StopAll(HWND hWnd);

} // namespace platform::qt_timers
