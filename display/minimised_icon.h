// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/win_types.h"

class CWnd;

// The paint of a minimised window: its background erased through
// WM_ICONERASEBKGND and its large icon centred in the client area, inside
// one BeginPaint / EndPaint.
void PaintMinimisedIcon(CWnd* pWnd, HICON hIcon);
