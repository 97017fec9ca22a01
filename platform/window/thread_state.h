// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/win_types.h"

// Per-thread state of the window layer that handlers may look at.
struct AFX_THREAD_STATE {
    // The popup that the layer itself shows through popup tracking, if any.
    HMENU m_hTrackingMenu = nullptr;
};

AFX_THREAD_STATE* AfxGetThreadState();
