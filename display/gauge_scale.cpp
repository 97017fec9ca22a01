// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/gauge_scale.h"

#include "display/display_colours.h"
#include "display/gauge_geometry.h"
#include "platform/framework.h"

void DrawGaugeScale(CDC* pDC)
{
    // 20 through 159 inclusive gives 140 ticks.
    for (int i = kFirstTick; i <= kLastTick; ++i) {
        CPen tickPen(PS_SOLID, kDisplayPenWidth, ScaleTickColour(i));
        CPen* pOldPen = pDC->SelectObject(&tickPen);
        pDC->MoveTo(ScaleTickInner(i));
        pDC->LineTo(ScaleTickOuter(i));
        // The old pen goes back in before tickPen is destroyed at the end of the iteration,
        // because a pen must not be deleted while it is still selected.
        pDC->SelectObject(pOldPen);
    }
}
