// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/status_line.h"

#include "display/display_colours.h"
#include "platform/framework.h"

namespace {

// 220 tenths is 22 points; CreatePointFont scales this to pDC.
constexpr int kStatusPointSize = 220; // tenths of a point
constexpr const char* kStatusFace = "Arial";
// The cleared area runs from x 0 to 240 and y 120 to 180; the text starts at its top edge, 20 in.
constexpr RECT kStatusRect { 0, 120, 240, 180 };
constexpr int kTextLeft = 20;
constexpr int kTextTop = 120;

} // namespace

void FormatStatusText(CString& text, const StatusLineState& state)
{
    // Pausing takes precedence over either string choice. The string's index is used directly to
    // pick its letter.
    if (state.paused)
        text.Format(" Pauza");
    else if (state.selectedString == -1)
        text.Format(" Auto struna %c", state.stringLetters[state.autoString]);
    else
        text.Format("     Struna %c", state.stringLetters[state.selectedString]);
}

CFont* DrawStatusLine(CDC* pDC, CFont& statusFont, CBrush& background, CString& text,
                      const StatusLineState& state)
{
    statusFont.CreatePointFont(kStatusPointSize, kStatusFace, pDC);
    CFont* pOldFont = pDC->SelectObject(&statusFont);

    ::FillRect(pDC->m_hDC, &kStatusRect, static_cast<HBRUSH>(background.m_hObject));
    pDC->SetTextColor(kStatusTextColour);
    pDC->SetBkMode(TRANSPARENT);

    FormatStatusText(text, state);
    // The length comes from the freshly formatted text.
    pDC->TextOut(kTextLeft, kTextTop, text, text.GetLength());
    return pOldFont;
}
