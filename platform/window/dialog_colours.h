// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/win_types.h"

namespace platform {

// The colours every dialog and message box of the application is painted
// with: the background and the static text.
struct DialogColours {
    COLORREF background = RGB(240, 240, 240);
    COLORREF text = RGB(0, 0, 0);
};

DialogColours& CurrentDialogColours();

} // namespace platform
