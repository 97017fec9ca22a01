// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/window_record.h"

#include "platform/window/menu_record.h"
#include "platform/window/window_host.h"

WindowRecord::WindowRecord(CWnd* owner) : wnd(owner) {}

WindowRecord::~WindowRecord()
{
    // The host goes first: it shows the surface until it is gone.
    host.reset();
}

platform::WindowUse::~WindowUse()
{
    if (--m_hWnd->uses == 0 && m_hWnd->destroyed)
        delete m_hWnd;
}

void platform::ReleaseWindowRecord(HWND hWnd)
{
    hWnd->destroyed = true;
    hWnd->wnd = nullptr;
    if (hWnd->uses == 0)
        delete hWnd;
}
