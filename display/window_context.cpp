// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/window_context.h"

#include "platform/framework.h"

WindowContext::WindowContext(HWND hWnd) : m_hWnd(hWnd), m_hDC(::GetDC(hWnd)) {}

WindowContext::~WindowContext()
{
    Release();
}

void WindowContext::Release()
{
    // A failed GetDC or an earlier Release leaves the handle null, so nothing is given back twice.
    if (m_hDC)
        ::ReleaseDC(m_hWnd, m_hDC);
    m_hDC = nullptr;
}
