// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/win_types.h"

// Window timers: each expiry arrives as WM_TIMER through the window's
// message dispatch, from whichever event loop runs. Setting an identifier
// that is already set starts it again with the new period.
namespace platform {

void SetWindowTimer(HWND hWnd, UINT_PTR id, UINT milliseconds);
bool KillWindowTimer(HWND hWnd, UINT_PTR id);
void KillWindowTimers(HWND hWnd);

} // namespace platform
