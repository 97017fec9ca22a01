// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/win_types.h"

// A device context of a window taken with GetDC, given back with ReleaseDC
// when Release is called or, on the way out of a pass that failed, when
// this object goes.
class WindowContext final {
public:
    explicit WindowContext(HWND hWnd);
    ~WindowContext();
    WindowContext(const WindowContext&) = delete;
    WindowContext& operator=(const WindowContext&) = delete;

    HDC Handle() const { return m_hDC; }
    void Release();

private:
    HWND m_hWnd;
    HDC m_hDC;
};
