// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp/bin_plan.h"

#include "dsp/analysis_constants.h"

namespace {

// hertz x B x 8192 / 11025, truncated.
std::uint32_t BinOf(std::uint32_t hertz, std::uint32_t fftBlocks)
{
    // Multiplying before dividing keeps precision: 10 Hz with B = 1 gives 81920 / 11025 = 7 bins,
    // and with B = 2 it gives 14.
    return hertz * fftBlocks * kFrameBlock / kSampleRate;
}

}  // namespace

BinPlan MakeBinPlan(std::uint32_t fftBlocks)
{
    BinPlan plan;
    // B = 2 gives 16384 points.
    plan.m_nLength = fftBlocks * kFrameBlock;
    for (int s = 0; s < kStringCount; ++s) {
        plan.m_nCentre[s] = BinOf(kStringFreq[s], fftBlocks);
    }
    plan.m_nHalfWindow = BinOf(kWindowHz, fftBlocks);
    plan.m_nSearchLimit = BinOf(kSearchLimitHz, fftBlocks);
    return plan;
}
