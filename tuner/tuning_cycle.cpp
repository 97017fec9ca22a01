// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>
#include <new>

#include "dsp/analysis_constants.h"
#include "dsp/complex.h"
#include "dsp/frame_builder.h"
#include "dsp/pitch_estimation.h"
#include "tuner/tuner_dlg.h"
#include "tuner/tuning_constants.h"

void CTunerDlg::StartTuning()
{
    InitCapture();
    SetTimer(kTimerId, kTimerPeriod, nullptr);
    m_bPaused = FALSE;
    // Nothing is drawn until the next tick; the words change at once.
    TellReading();
}

void CTunerDlg::StopTuning()
{
    KillTimer(kTimerId);
    m_bPaused = TRUE;
    // The display keeps showing the last reading; the words say the pause.
    TellReading();
}

void CTunerDlg::OnTimer(UINT_PTR)
{
    ProcessCapture();
    Default();
}

void CTunerDlg::ProcessCapture()
{
    if (m_pCaptureBuffer == nullptr)
        return;

    const DWORD points = static_cast<DWORD>(m_nFftBlocks) * kFrameBlock;
    std::unique_ptr<CComplex[]> frame(new (std::nothrow) CComplex[points]);
    if (!frame)
        return; // no memory for a frame: this tick leaves everything as it was

    DWORD count = kFrameBlock;
    LockCaptureRing(count);
    const DWORD readPosition = GetReadPosition();
    const auto level = BuildFrame(m_pCaptureData, count, readPosition, frame.get(), points);
    UnlockCaptureRing(count);
    if (!level)
        return; // no locked ring or no read position: nothing to show

    m_nLevel = *level;
    if (m_nLevel < kLevelThreshold) {
        m_bSignal = FALSE;
    } else {
        EstimateDeviations(frame.get(), m_nFftBlocks, m_nString, m_fDeviation, m_nAutoString);
        m_bSignal = TRUE;
    }
    frame.reset();

    OnPaint();
}
