// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

// A full capture ring (8192 bytes, 11025 samples per second, 8-bit unsigned)
// holding a plucked-string-like tone: a fundamental, a few weaker harmonics
// and a little noise, the same bytes on every call. The oldest sample sits at
// readPosition, as the capture leaves it.
std::vector<std::uint8_t> GuitarRing(double fundamentalHz, std::uint32_t readPosition);
