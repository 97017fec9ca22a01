// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/win_types.h"

// Per-thread state of the window layer that handlers may look at.
struct AFX_THREAD_STATE {
    // A popup the layer shows on its own rather than from the menu bar; the
    // layer shows none, so it stays null.
    HMENU m_hTrackingMenu = nullptr;
};

AFX_THREAD_STATE* AfxGetThreadState();
