// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/thread_state.h"

// Each calling thread gets its own state, created on its first call.
AFX_THREAD_STATE* AfxGetThreadState()
{
    thread_local AFX_THREAD_STATE state;
    return &state;
}
