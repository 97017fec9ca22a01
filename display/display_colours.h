// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/win_types.h"

// Colours that several parts of the display share.

// The dialog background: the needle is erased and the status line cleared
// with it.
inline constexpr COLORREF kBackgroundColour = RGB(0, 0, 60);
inline constexpr COLORREF kSignalNeedleColour = RGB(255, 255, 255);
inline constexpr COLORREF kIdleNeedleColour = RGB(140, 140, 140);
inline constexpr COLORREF kStatusTextColour = RGB(255, 255, 255);

// Every pen of the display is solid and this wide.
inline constexpr int kDisplayPenWidth = 2;
