// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "platform/win_types.h"

namespace platform {

// Delivers window timers: each expiry arrives as WM_TIMER through the
// window's message dispatch. Setting an identifier that is already set
// replaces that timer.
class TimerDriver {
public:
    virtual ~TimerDriver() = default;
    virtual void Set(HWND hWnd, UINT_PTR id, UINT milliseconds) = 0;
    virtual bool Kill(HWND hWnd, UINT_PTR id) = 0;
    virtual void KillAll(HWND hWnd) = 0;
    virtual bool IsSet(HWND hWnd, UINT_PTR id) const = 0;
};

// The driver in use: real time unless a test installed another.
TimerDriver& Timers();
void SetTimerDriver(std::unique_ptr<TimerDriver> driver);

} // namespace platform
