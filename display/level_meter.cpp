// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/level_meter.h"

#include "display/display_colours.h"
#include "platform/framework.h"

namespace {

// Lamp k's top is 20 + 15 k (20, 35, … 95), and each 7-high body leaves an 8-pixel gap below it.
constexpr int kLampSpacing = 15;
// Lamp 0 needs a level above 120 and lamp 5 a level above 20.
constexpr int kTopLampThreshold = 120;
constexpr int kThresholdStep = 20;

constexpr COLORREF kDarkColour = RGB(130, 0, 0);
constexpr COLORREF kLitOutlineColour = RGB(230, 0, 0);
constexpr COLORREF kHighlightColour = RGB(255, 0, 0);
constexpr COLORREF kLitFillColour = RGB(220, 0, 0);

// The body is 15 × 7, and the highlight covers x + 7 to x + 13 and y + 1 to y + 4 inside it.
constexpr int kCornerEllipse = 10;
constexpr int kBodyWidth = 15;
constexpr int kBodyHeight = 7;
constexpr int kHighlightLeft = 7;
constexpr int kHighlightTop = 1;
constexpr int kHighlightRight = 13;
constexpr int kHighlightBottom = 4;

} // namespace

int LampTop(int k)
{
    return kLampLeft + kLampSpacing * k;
}

bool LampIsLit(int k, std::uint8_t level)
{
    // Strictly above: level 70 lights lamps 3, 4 and 5 (thresholds 60, 40, 20), a level of 20 or
    // less lights none, and 121 or more lights all six.
    return static_cast<int>(level) > kTopLampThreshold - kThresholdStep * k;
}

int LitLampCount(std::uint8_t level)
{
    int lit = 0;
    for (int k = 0; k < kLampCount; ++k)
        lit += LampIsLit(k, level) ? 1 : 0;
    return lit;
}

void DrawLevelLamp(CDC* pDC, int left, int top, int lit)
{
    // Destroyed in the reverse order: dark brush, lit brush, highlight pen,
    // lit pen, dark pen.
    CPen darkPen(PS_SOLID, kDisplayPenWidth, kDarkColour);
    CPen litPen(PS_SOLID, kDisplayPenWidth, kLitOutlineColour);
    CPen highlightPen(PS_SOLID, kDisplayPenWidth, kHighlightColour);
    CBrush litBrush(kLitFillColour);
    CBrush darkBrush(kDarkColour);

    // Any nonzero lit counts as lit.
    CPen* pOldPen = pDC->SelectObject(lit ? &litPen : &darkPen);
    CBrush* pOldBrush = pDC->SelectObject(lit ? &litBrush : &darkBrush);
    ::RoundRect(pDC->m_hDC, left, top, left + kBodyWidth, top + kBodyHeight, kCornerEllipse, kCornerEllipse);

    // A dark lamp draws its highlight with the dark pen and brush, so it merges into the body. A
    // lit one keeps the lit fill and changes only its outline.
    if (lit)
        pDC->SelectObject(&highlightPen);
    ::RoundRect(pDC->m_hDC, left + kHighlightLeft, top + kHighlightTop, left + kHighlightRight,
                top + kHighlightBottom, kCornerEllipse, kCornerEllipse);

    // Both originals go back before the locals delete their objects.
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}
