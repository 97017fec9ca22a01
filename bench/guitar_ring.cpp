// SPDX-License-Identifier: GPL-3.0-or-later
#include "guitar_ring.h"

#include <cmath>
#include <numbers>

#include "dsp/analysis_constants.h"

std::vector<std::uint8_t> GuitarRing(double fundamentalHz, std::uint32_t readPosition)
{
    const double harmonicLevels[] = {1.0, 0.5, 0.3, 0.15};
    std::vector<std::uint8_t> ring(kFrameBlock);
    std::uint32_t noiseSeed = 7;
    for (std::uint32_t i = 0; i < kFrameBlock; ++i) {
        // With readPosition 3000, byte 3000 gets t 0 and byte 2999 gets t 8191, so the tone runs
        // on from the oldest sample around the ring.
        const std::uint32_t t = (i + kFrameBlock - readPosition) % kFrameBlock;
        double sample = 0.0;
        for (int h = 0; h < 4; ++h) {
            const double hertz = fundamentalHz * (h + 1);
            sample += 50.0 * harmonicLevels[h] * std::sin(2 * std::numbers::pi * hertz * t / kSampleRate);
        }
        // A fixed linear congruential step from seed 7 makes the noise the same on every call.
        noiseSeed = noiseSeed * 1664525u + 1013904223u;
        sample += static_cast<int>(noiseSeed >> 29) - 4;  // -4 to 3
        // The tone's four amplitudes add up to 97.5 around the midpoint 127.
        const long byte = 127 + std::lround(sample);
        ring[i] = static_cast<std::uint8_t>(byte < 0 ? 0 : (byte > 255 ? 255 : byte));
    }
    return ring;
}
