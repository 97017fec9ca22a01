// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "dsp/complex.h"
#include "dsp/string_table.h"

// Transforms the frame of fftBlocks x kFrameBlock values in place (a CFft
// that lives for this call only) and reads the deviations from it as
// ReadDeviations does (spectrum_reading.h): in automatic mode
// (selectedString -1) all six deviations and autoString, in manual mode
// (0 to 5) only the selected string's deviation; all six end clamped into
// [-1, 1]. The tuner calls it for frames whose level reached kLevelThreshold.
//
// Returns false and touches neither the frame nor the readings when frame is
// null, fftBlocks is not 1 or 2, or selectedString lies outside -1 to 5.
bool EstimateDeviations(CComplex* frame, int fftBlocks, int selectedString,
                        float (&deviations)[kStringCount], std::uint8_t& autoString);
