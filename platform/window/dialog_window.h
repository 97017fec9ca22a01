// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/win_types.h"

class CDialog;

namespace platform {

// Creates the window of `dialog` from its template, owned by `owner`, and
// sends it WM_INITDIALOG. It is not shown. False when the template cannot
// be loaded.
bool CreateDialogWindow(CDialog& dialog, HWND owner);

// Shows a created dialog (centred over its owner, or the screen) and queues
// its first paint.
void ShowDialogWindow(CDialog& dialog);

} // namespace platform
