// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/pitch_estimation.h"

#include "dsp/bin_plan.h"
#include "dsp/fft.h"
#include "dsp/spectrum_reading.h"

bool EstimateDeviations(CComplex* frame, int fftBlocks, int selectedString,
                        float (&deviations)[kStringCount], std::uint8_t& autoString)
{
    // Checked before the plan or the transform exist, so a rejected call leaves the frame, the
    // deviations and autoString as they were.
    if (frame == nullptr || (fftBlocks != 1 && fftBlocks != 2) || selectedString < -1
        || selectedString >= kStringCount) {
        return false;
    }
    const BinPlan plan = MakeBinPlan(static_cast<std::uint32_t>(fftBlocks));

    // A local object per call, because a CFft's swap temporary must not be shared by two
    // transforms running at once.
    CFft fft;
    fft.Transform(frame, static_cast<int>(plan.m_nLength));
    return ReadDeviations(frame, plan, selectedString, deviations, autoString);
}
