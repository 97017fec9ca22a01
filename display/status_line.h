// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "platform/win_types.h"

class CBrush;
class CDC;
class CFont;
class CString;

// The line under the gauge that names the string being tuned, or says that
// tuning is paused.

// What the status line is drawn from.
struct StatusLineState {
    BOOL paused;
    int selectedString;        // -1: automatic
    std::uint8_t autoString;   // 0 to 5
    const char* stringLetters; // six letters, by string index
};

// " Pauza", " Auto struna <letter>" or "     Struna <letter>".
void FormatStatusText(CString& text, const StatusLineState& state);

// Creates `statusFont` (Arial, 22 points, for `pDC`) and selects it, clears
// the status rectangle with `background`, and draws the text into `text`,
// white on a transparent background. A font that cannot be created leaves
// the context's font in use. Returns the font that was current before
// (null when the status font could not be made); the status font stays
// selected.
CFont* DrawStatusLine(CDC* pDC, CFont& statusFont, CBrush& background, CString& text,
                      const StatusLineState& state);
