// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "dsp/bin_plan.h"
#include "dsp/complex.h"
#include "dsp/string_table.h"

// Reads the six deviations from a transformed frame (bin k's power is the
// squared magnitude of spectrum[k]) and clamps all six into [-1, 1].
// A deviation is -(peak - centre) / half-window: positive when the peak lies
// below the string's bin (flat), negative above it (sharp).
//
// selectedString -1 (automatic): every string's deviation comes from the
// strongest bin of its window (the lowest of equals), and autoString becomes
// the string whose window holds the strongest bin (the lowest index of
// equals); it keeps its value when no window holds any power.
//
// selectedString 0 to 5 (manual): only that string's deviation is computed,
// from its window peak unless the strongest bin below the search limit is
// more than kDominanceRatio times stronger, in which case from that bin.
// autoString is left alone.
//
// Reads only bins below plan.m_nSearchLimit. Returns false, changing
// nothing, when spectrum is null or selectedString lies outside -1 to 5.
bool ReadDeviations(const CComplex* spectrum, const BinPlan& plan, int selectedString,
                    float (&deviations)[kStringCount], std::uint8_t& autoString);
