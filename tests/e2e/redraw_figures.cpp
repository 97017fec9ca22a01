// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/redraw_figures.h"

#include <algorithm>

namespace {

using Clock = std::chrono::steady_clock;

// Only a strictly longer gap replaces the stored one, so with equal gaps the earlier one is kept
// together with its end.
void Gap(RedrawFigures& figures, Clock::time_point from, Clock::time_point to)
{
    const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(to - from);
    if (gap > figures.longestGap) {
        figures.longestGap = gap;
        figures.longestGapEnd = to;
    }
}

// The first drawing of each redraw.
std::vector<Clock::time_point> Redraws(const std::vector<Clock::time_point>& drawn)
{
    std::vector<Clock::time_point> redraws;
    Clock::time_point last {};
    for (Clock::time_point at : drawn) {
        // Each drawing is compared with the one just before it, not with the first drawing of the
        // redraw: drawings at 0, 20, 40 and 80 ms give two redraws, at 0 and 80 ms.
        if (redraws.empty() || at - last >= kSameRedraw)
            redraws.push_back(at);
        last = at;
    }
    return redraws;
}

} // namespace

RedrawFigures MeasureRedraws(const std::vector<Clock::time_point>& drawn, const std::vector<TimeSpan>& spans)
{
    const std::vector<Clock::time_point> redraws = Redraws(drawn);
    RedrawFigures figures;
    for (const TimeSpan& span : spans) {
        figures.seconds += std::chrono::duration<double>(span.end - span.begin).count();
        Clock::time_point previous = span.begin;
        // `redraws` is sorted because `drawn` is. Gaps run from the span's begin, through each
        // redraw inside the span, to the span's end.
        for (auto at = std::lower_bound(redraws.begin(), redraws.end(), span.begin);
             at != redraws.end() && *at < span.end; ++at) {
            ++figures.redraws;
            Gap(figures, previous, *at);
            previous = *at;
        }
        Gap(figures, previous, span.end);
    }
    return figures;
}
