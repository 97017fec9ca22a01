// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "platform/win_types.h"

namespace platform {

// Shows a modal message box owned by `owner` and returns the button chosen.
// `caption` is already resolved (never null).
int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type);

// Replaces the on-screen message box, e.g. in tests; an empty function
// restores it.
using MessageBoxPresenter = std::function<int(HWND owner, const char* text, const char* caption, UINT type)>;
void SetMessageBoxPresenter(MessageBoxPresenter presenter);

} // namespace platform
