// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <vector>

// A stretch of time, from `begin` to `end`.
struct TimeSpan {
    std::chrono::steady_clock::time_point begin;
    std::chrono::steady_clock::time_point end;
};

// How often a window was redrawn within some stretches of time.
struct RedrawFigures {
    int redraws { 0 };
    double seconds { 0.0 };
    // The longest time without a redraw within one stretch, its ends
    // included: a stretch that begins or ends long before or after a
    // redraw counts as a gap too.
    std::chrono::milliseconds longestGap { 0 };
    std::chrono::steady_clock::time_point longestGapEnd {};

    double PerSecond() const { return seconds > 0.0 ? redraws / seconds : 0.0; }
};

// Drawings closer together than this belong to one redraw: one pass of the
// program may reach the screen in several pieces.
constexpr std::chrono::milliseconds kSameRedraw(30);

// The redraws among the drawing times `drawn` (oldest first) that fall in
// `spans` (in order, not overlapping).
RedrawFigures MeasureRedraws(const std::vector<std::chrono::steady_clock::time_point>& drawn,
                             const std::vector<TimeSpan>& spans);
