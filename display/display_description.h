// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "display/status_line.h"
#include "platform/win_types.h"

struct DisplayReading;

// The needle counts as standing in tune while the deviation lies closer to
// zero than this: a tenth of the half scale. At 16384 points the half
// scale spans 14 bins, so the bin beside the string's own (1/14 off) still
// reads in tune; two bins off do not. At 8192 points (fast tuning) one bin
// is 1/7, and only the string's own bin reads in tune.
inline constexpr float kInTuneBand = 0.1f;

// Which side of the gauge the needle stands on. A positive deviation is a
// flat string: the needle leans left.
enum class NeedleSide { Flat, InTune, Sharp };
NeedleSide SideOf(float deviation);

// What the display drawn from this state shows, in words: the status
// line's text without its leading blanks as the name, the needle's
// deviation (-1 to 1) as the value, and the string, the needle's side, the
// signal and the lit lamps as the description. The headline is the
// description without the lamps.
void DescribeDisplay(DisplayReading& reading, const StatusLineState& status, float deviation, BOOL signal,
                     std::uint8_t level);
