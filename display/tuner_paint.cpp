// SPDX-License-Identifier: GPL-3.0-or-later
// The display pass of the main window: lamps, scale, needle and status line,
// drawn straight into the window's context, then told to assistive
// technology in words.

#include "tuner/tuner_dlg.h"

#include "display/display_colours.h"
#include "display/display_description.h"
#include "display/gauge_needle.h"
#include "display/gauge_scale.h"
#include "display/level_meter.h"
#include "display/minimised_icon.h"
#include "display/status_line.h"
#include "display/window_context.h"

void CTunerDlg::OnPaint()
{
    if (::IsIconic(m_hWnd)) {
        PaintMinimisedIcon(this, m_hIcon);
        return;
    }

    // Every object below is a local: when a pen or brush cannot be created
    // the pass stops, the objects made so far are deleted, the context is
    // given back and the exception goes on to the caller.
    WindowContext context(m_hWnd);
    CDC* pDC = CDC::FromHandle(context.Handle());
    if (!pDC) {
        Default();
        return;
    }

    CPen erasePen(PS_SOLID, kDisplayPenWidth, kBackgroundColour);
    CPen signalPen(PS_SOLID, kDisplayPenWidth, kSignalNeedleColour);
    CPen idlePen(PS_SOLID, kDisplayPenWidth, kIdleNeedleColour);
    CBrush backgroundBrush(kBackgroundColour);

    for (int k = 0; k < kLampCount; ++k)
        DrawLamp(pDC, kLampLeft, LampTop(k), LampIsLit(k, m_nLevel) ? 1 : 0);

    DrawGaugeScale(pDC);

    const float deviation = ShownDeviation(m_fDeviation, m_nString, m_nAutoString);
    CPen* pOldPen = DrawGaugeNeedle(pDC, erasePen, m_bSignal ? signalPen : idlePen, deviation);

    CFont statusFont;
    CString statusText;
    const StatusLineState status { m_bPaused, m_nString, m_nAutoString, m_chStringName };
    CFont* pOldFont = DrawStatusLine(pDC, statusFont, backgroundBrush, statusText, status);

    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldFont);
    context.Release();

    // What was drawn, in words, for a screen reader.
    TellReading();

    Default();
    // The status font, the background brush and the three pens are deleted
    // here, in that order, as the locals go.
}

void CTunerDlg::TellReading()
{
    DisplayReading reading;
    const StatusLineState status { m_bPaused, m_nString, m_nAutoString, m_chStringName };
    DescribeDisplay(reading, m_ReadingMemory, status, ShownDeviation(m_fDeviation, m_nString, m_nAutoString),
                    m_bSignal, m_nLevel);
    SetDisplayReading(reading);
}

void CTunerDlg::DrawLamp(CDC* pDC, int left, int top, int lit)
{
    DrawLevelLamp(pDC, left, top, lit);
}
