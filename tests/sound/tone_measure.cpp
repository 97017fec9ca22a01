// SPDX-License-Identifier: GPL-3.0-or-later
#include "tone_measure.h"

#include <algorithm>
#include <cstdlib>

std::vector<BYTE> OldestToNewest(const BYTE* ring, DWORD count, DWORD readPosition)
{
    std::vector<BYTE> ordered;
    ordered.reserve(count);
    // Index i counts from the read position. For count 8 and read 3, the order is 3,4,5,6,7,0,1,2.
    for (DWORD i = 0; i < count; ++i)
        ordered.push_back(ring[(readPosition + i) % count]);
    return ordered;
}

int PeakLevel(const BYTE* samples, std::size_t count)
{
    int peak = 0;
    for (std::size_t i = 0; i < count; ++i)
        peak = std::max(peak, std::abs(static_cast<int>(samples[i]) - 128));
    return peak;
}

double CrossingFrequency(const BYTE* samples, std::size_t count, int hysteresis)
{
    // Crossings are counted between the first and the last one, so that
    // the partial periods at both ends do not bias the result.
    bool below = false;
    bool known = false;
    std::size_t first = 0;
    std::size_t last = 0;
    int crossings = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int value = static_cast<int>(samples[i]) - 128;
        // A rise counts only after the signal has gone below -hysteresis, so wiggles inside the
        // band never make a crossing.
        if (value < -hysteresis) {
            below = true;
            known = true;
        } else if (value > hysteresis && known && below) {
            below = false;
            if (crossings == 0)
                first = i;
            last = i;
            ++crossings;
        }
    }
    if (crossings < 2)
        return 0.0;
    // For example, five crossings with the first at 0 and the last at 400 are four periods over
    // 400 samples: 4 × 11025 / 400 = 110.25 Hz.
    return (crossings - 1) * kCaptureRateHz / static_cast<double>(last - first);
}
