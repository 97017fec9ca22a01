// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class CDC;
class CPen;

// The angle of the needle drawn last, for the whole process; 0 at start.
// Only DrawGaugeNeedle writes it.
extern float s_fNeedleAngle;

// The deviation the needle shows: that of the automatic string when
// `selectedString` is -1, otherwise that of the selected string.
float ShownDeviation(const float (&deviations)[6], int selectedString, std::uint8_t autoString);

// Draws the needle of the last pass again with `erasePen`, then the needle
// for `deviation` with `needlePen`, storing its angle before drawing it.
// Returns the pen that was current before the erase pen; `needlePen` stays
// selected.
CPen* DrawGaugeNeedle(CDC* pDC, CPen& erasePen, CPen& needlePen, float deviation);
