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
// Once in tune, the words say so until the needle lies this far out, so that
// a tone between two bins at the band's edge does not flip them back and
// forth: at 16384 points two bins off (2/14) still read in tune after the
// string was in tune, three do not; at 8192 points one bin off (1/7) does.
// The drawn needle knows nothing of this.
inline constexpr float kInTuneBandLeft = 0.15f;

// Which side of the gauge the needle stands on. A positive deviation is a
// flat string: the needle leans left.
enum class NeedleSide { Flat, InTune, Sharp };
// The side a deviation gives when the words said `before` last.
NeedleSide SideOf(float deviation, NeedleSide before = NeedleSide::Flat);

// What the words keep from one pass to the next.
struct ReadingMemory {
    // Whether any pass has shown a measured signal; until then there is no
    // verdict to give.
    bool measured = false;
    // The side the words gave last, and of which string: another string
    // starts afresh, outside the band's wider edge.
    NeedleSide side = NeedleSide::Flat;
    int string = -1;
};

// What the display drawn from this state shows, in words: the display's
// name, the needle's deviation (-1 to 1) as the value, and the string, the
// needle's side, the signal and the lit lamps as the description. The
// headline is the description without the lamps.
void DescribeDisplay(DisplayReading& reading, ReadingMemory& memory, const StatusLineState& status,
                     float deviation, BOOL signal, std::uint8_t level);
