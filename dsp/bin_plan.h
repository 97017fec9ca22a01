// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "dsp/string_table.h"

// The bins one analysis looks at, for a frame of B blocks (N = B x 8192
// points). Bin k stands for k x 11025 / N hertz. Every value comes from
// unsigned 32-bit arithmetic with truncating division.
struct BinPlan {
    // First bin of string s's window.
    std::uint32_t WindowBegin(int s) const { return m_nCentre[s] - m_nHalfWindow; }
    // One past the last bin of string s's window: half bins below the centre
    // and half - 1 above it.
    std::uint32_t WindowEnd(int s) const { return m_nCentre[s] + m_nHalfWindow; }

    std::uint32_t m_nLength {0};                   // N, the transform length
    std::uint32_t m_nCentre[kStringCount] {};      // bin of each nominal frequency
    std::uint32_t m_nHalfWindow {0};               // 10 Hz in bins
    std::uint32_t m_nSearchLimit {0};              // 440 Hz in bins; never read
};

// The plan for fftBlocks blocks. The tuner uses 1 and 2; the products stay
// within 32 bits for any value up to 1191.
BinPlan MakeBinPlan(std::uint32_t fftBlocks);
