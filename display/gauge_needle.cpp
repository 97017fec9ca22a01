// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/gauge_needle.h"

#include "display/gauge_geometry.h"
#include "platform/framework.h"

// Kept between passes so that the next pass can draw the old line over. Before any draw it is 0,
// so the first erase runs along the horizontal to the right.
float s_fNeedleAngle = 0.0f;

float ShownDeviation(const float (&deviations)[6], int selectedString, std::uint8_t autoString)
{
    // -1 picks the automatic string's entry.
    return selectedString == -1 ? deviations[autoString] : deviations[selectedString];
}

CPen* DrawGaugeNeedle(CDC* pDC, CPen& erasePen, CPen& needlePen, float deviation)
{
    CPen* pOldPen = pDC->SelectObject(&erasePen);
    pDC->MoveTo(kGaugeCentreX, kGaugeCentreY);
    pDC->LineTo(NeedleEnd(s_fNeedleAngle));

    pDC->SelectObject(&needlePen);
    s_fNeedleAngle = NeedleAngle(deviation);
    pDC->MoveTo(kGaugeCentreX, kGaugeCentreY);
    pDC->LineTo(NeedleEnd(s_fNeedleAngle));
    return pOldPen;
}
